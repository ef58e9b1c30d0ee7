// The program's start: one instance per user, the base folder, the language
// file, the notice, the main window with its child windows and the first
// calculation; then the event loop.
#pragma once

#include <functional>
#include <string>

class QApplication;

namespace dravenhol {

struct ProgramState;
class MainWindow;

struct StartOptions {
  // The folder that holds the shipped lan/ and data/; the program's own folder when empty.
  std::string program_folder;
  // Called once the first calculation is done, before the event loop runs.
  std::function<void(ProgramState&, MainWindow&)> started;
};

// Runs the program; returns the process exit code.
int run_program(QApplication& app, const StartOptions& options = {});

}  // namespace dravenhol
