// Ending the program: one procedure for the exit command, the main window's
// close request and Alt+F4 in the windows that offer it.
#pragma once

#include "base/ini.h"

namespace dravenhol {

class Notifier;
struct ProgramState;
struct WindowPlacements;

struct ExitResult {
  bool end_program = false;  // false: the user cancelled; nothing was written
  IniWriteResult settings_write;
  IniWriteResult transfer_write;
};

// Unless the exit question is switched off, asks OK/Cancel (message 145, the
// program title, message 146). On OK, or without the question: saves the
// settings, empties "bfile" of the transfer file so the exterior-ballistics
// program no longer sees a bullet file, and tells the caller to end the
// program at once. A save that fails gives one warning per file; the program
// still ends.
ExitResult exit_program(const ProgramState& state, const WindowPlacements& windows, Notifier& notifier);

}  // namespace dravenhol
