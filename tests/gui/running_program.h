// GUI tests of the whole program: each starts it in a fresh documents folder,
// answers the notice, and looks at the running program after the first
// calculation before it ends.
#pragma once

#include <QStandardPaths>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "gui_fixture.h"
#include "notice_answer.h"
#include "program/program_state.h"
#include "shell/main_window.h"
#include "shell/startup_window.h"

namespace dravenhol::test {

class RunningProgram : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    expect_modal("Form2");
    std::filesystem::remove_all(
        std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString()) /
        "Dravenhol");
  }
  // Starts the program, lets `check` look at the running program, ends it.
  void run(const std::function<void(ProgramState&, MainWindow&)>& check, std::function<void(QWidget&)> notice = {}) {
    NoticeAnswer answer("acceptiert", std::move(notice));
    bool started = false;
    StartOptions options;
    options.program_folder = std::filesystem::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
    options.started = [&](ProgramState& state, MainWindow& window) {
      started = true;
      check(state, window);
      QTimer::singleShot(0, [] { QApplication::exit(0); });
    };
    run_program(gui_application(), options);
    ASSERT_TRUE(started);
  }
};

}  // namespace dravenhol::test
