// The program's start: one instance per user, the base folder, the language
// file, the notice, the main window with its child windows and the first
// calculation; then the event loop.
#pragma once

class QApplication;

namespace dravenhol {

// Runs the program; returns the process exit code.
int run_program(QApplication& app);

}  // namespace dravenhol
