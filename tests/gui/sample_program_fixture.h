// A GUI test over the sample program in a temporary folder of its own (see
// start_sample_program): the main window is opened by the test, its commands'
// modal windows are worked in by a callback.
#pragma once

#include <QCoreApplication>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "gui_fixture.h"
#include "program/program_state.h"
#include "program_window.h"
#include "recording_notifier.h"
#include "shell/main_window.h"

namespace dravenhol::test {

class SampleProgramFixture : public GuiFixture {
 protected:
  // folder_prefix: the temporary folder's name before the process id;
  // copied: the kind whose file the test may write.
  SampleProgramFixture(std::string folder_prefix, ComponentKind copied)
      : folder_prefix_(std::move(folder_prefix)), copied_(copied) {}

  void SetUp() override {
    GuiFixture::SetUp();
    folder = std::filesystem::temp_directory_path() /
             (folder_prefix_ + std::to_string(QCoreApplication::applicationPid()));
    start_sample_program(state, notifier, folder, copied_);
  }
  void TearDown() override {
    window.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    GuiFixture::TearDown();
  }

  void open_main_window() {
    window = open_program_window(state, run_services());
    state.engine.startup_phase = false;
  }

  // Runs the main window's command `item` and lets `act` work in the modal
  // window `name` that it opens.
  template <class D>
  void act_in_command_window(const char* item, const char* name, const std::function<void(D&)>& act) {
    expect_modal(name);
    EXPECT_TRUE(act_in_modal_dialog<D>(*window, item, act));
  }

  // The services the main window runs with.
  virtual RunServices& run_services() { return services; }

  std::filesystem::path folder;
  ProgramState state;
  RecordingNotifier notifier;
  RunServices services;
  std::unique_ptr<MainWindow> window;

 private:
  std::string folder_prefix_;
  ComponentKind copied_;
};

}  // namespace dravenhol::test
