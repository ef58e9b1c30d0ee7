// The main window over a program state, as the window tests open it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "shell/main_window.h"
#include "shell/program_state.h"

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

// Runs the main window's command `item` and lets `act` work in the modal
// dialog of type D that it opens; a dialog still shown afterwards is
// cancelled. False when no such dialog came.
template <class D>
bool act_in_modal_dialog(MainWindow& window, const char* item, const std::function<void(D&)>& act) {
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
  window.action(item)->trigger();
  return acted;
}

}  // namespace dravenhol::test
