// Dravenhol: builds the program state and the windows, then runs the event loop.
#include <QApplication>

#include "shell/startup_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Dravenhol");
  QApplication::setOrganizationName("Dravenhol");
  return dravenhol::run_program(app);
}
