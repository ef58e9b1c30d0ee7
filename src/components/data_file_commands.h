// The Data menu's file commands and the file labels of the input windows:
// each fills the file dialog's request for its kind of component file, shows
// the dialog until the chosen path passes the kind's checks or the user
// cancels, and then reads or writes the file (record_lists.h). Each returns
// true when a file was read or written; the request is idle afterwards.
#pragma once

#include "components/component_file.h"

namespace dravenhol {

struct ComponentFileContext;
struct FileDialogContext;

// pow_load, case_load, bull_load, gun_load and the file labels: the file
// must exist (and, but for weapons, its name pass the save-name check).
bool open_component_file_command(ComponentFileContext& files, FileDialogContext& dialog, ComponentKind kind);

// pow_neu, case_neu, bull_neu, gun_neu: an empty file of the kind under a
// new name, with the description typed in the dialog. A reserved powder file
// name is refused and the dialog comes again.
bool new_component_file_command(ComponentFileContext& files, FileDialogContext& dialog, ComponentKind kind);

// pow_save_as, case_save_as, bull_save_as, gun_save_as: the table under a
// name of the user's choice, its comment lines proposed as the description.
// The weapon table without a weapon file behind it only beeps (no dialog).
bool save_component_file_as_command(ComponentFileContext& files, FileDialogContext& dialog, ComponentKind kind);

}  // namespace dravenhol
