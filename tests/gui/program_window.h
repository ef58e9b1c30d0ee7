// The main window over a program state, as the window tests open it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/language_file.h"
#include "components/default_state.h"
#include "components/record_lists.h"
#include "program/program_state.h"
#include "program/startup.h"
#include "shell/main_window.h"

namespace dravenhol::test {

// Built, not shown: a test that needs its hooks before the window shows sets them first.
inline std::unique_ptr<MainWindow> make_program_window(ProgramState& state, RunServices& services) {
  MainWindowContext context;
  context.program = &state;
  context.engine = &state.engine;
  context.texts = &state.texts;
  context.services = &services;
  return std::make_unique<MainWindow>(context);
}

// Built and shown at a size that holds every child window.
inline std::unique_ptr<MainWindow> open_program_window(ProgramState& state, RunServices& services) {
  std::unique_ptr<MainWindow> window = make_program_window(state, services);
  window->resize(1280, 800);
  window->show();
  return window;
}

// The program state on the shipped English texts and sample files, its own
// files (settings, transfer file, base folder) in `folder`: the component
// files read and the starting load set. The file of the kind `copied` is a
// copy in the folder, "copy." and the kind's extension, since the test writes to it.
inline void start_sample_program(ProgramState& state, Notifier& notifier, const std::filesystem::path& folder,
                                 ComponentKind copied) {
  namespace fs = std::filesystem;
  const std::string source = DRAVENHOL_SOURCE_DIR;
  fs::create_directories(folder);
  state.texts.language_file = source + "/lan/dh_english.lan";
  state.files.powder_file_stem = source + "/data/powders/dravnfw.";
  state.files.cartridge_file_stem = source + "/data/calibers/dravnfw.";
  state.files.bullet_file_stem = source + "/data/bullets/dravnfw.";
  std::string& stem = stem_of(state.files, copied);
  const std::string sample = copied == ComponentKind::gun ? source + "/data/weapons/dravnfw." : stem;
  const std::string extension(component_kind_info(copied).extension);
  fs::copy_file(sample + extension, folder / ("copy." + extension), fs::copy_options::overwrite_existing);
  stem = (folder / "copy.").string();
  state.files.transfer_file = (folder / "dravnfw.xmt").string();
  state.files.settings_file = (folder / "dravnfw.set").string();
  state.files.base_folder = folder.string() + "/";
  read_startup_component_files(state, notifier);
  TooltipSettings tooltips;
  set_default_state(state.engine, tooltips, notifier);
}

// The program state on the shipped files as they stand (English texts read,
// the base folder the source tree), only the settings in `settings_file`: the
// component files read and the starting load set.
inline void start_shipped_program(ProgramState& state, Notifier& notifier, const std::filesystem::path& settings_file) {
  const std::string source = DRAVENHOL_SOURCE_DIR;
  state.files.base_folder = source + "/";
  state.files.settings_file = settings_file.string();
  state.files.cartridge_file_stem = source + "/data/calibers/dravnfw.";
  state.files.bullet_file_stem = source + "/data/bullets/dravnfw.";
  state.files.powder_file_stem = source + "/data/powders/dravnfw.";
  state.primer_file_stem = source + "/program/nameprim.";
  set_language_file(state.texts, source + "/lan/dh_english.lan");
  read_language_texts(state.texts);
  read_startup_component_files(state, notifier);
  TooltipSettings tooltips;
  set_default_state(state.engine, tooltips, notifier);
}

// Runs `open` and lets `act` work in the modal dialog of type D that it
// opens; a dialog still shown afterwards is cancelled. False when no such
// dialog came.
template <class D>
bool act_in_modal_dialog(const std::function<void()>& open, const std::function<void(D&)>& act) {
  bool acted = false;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget()); d && !acted) {
      acted = true;
      act(*d);
      if (d->isVisible()) d->reject();
    }
  });
  timer.start();
  open();
  return acted;
}

// The same for the dialog the main window's command `item` opens.
template <class D>
bool act_in_modal_dialog(MainWindow& window, const char* item, const std::function<void(D&)>& act) {
  return act_in_modal_dialog<D>([&] { window.action(item)->trigger(); }, act);
}

}  // namespace dravenhol::test
