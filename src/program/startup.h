// Steps of the start that need no window: reading the component files the
// settings name into their tables and lists.
#pragma once

namespace dravenhol {

struct ProgramState;
class Notifier;

// Reads the cartridge, bullet and powder files named by the data-file stems
// (at most 2000 records each) and labels each list with its file. A file that
// cannot be read is reported and its list stays empty; the start goes on.
void read_startup_component_files(ProgramState& state, Notifier& notifier);

}  // namespace dravenhol
