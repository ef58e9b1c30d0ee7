// The File menu's load-file commands around the program's own file dialog:
// open a load file, save the load under a chosen name with its description,
// delete a load file, and import the design program's data. What follows the
// dialog is a function of its own, so that it serves callers that already
// hold a path.
#pragma once

#include <filesystem>
#include <string>

#include "components/data_commands.h"
#include "components/design_import.h"

namespace dravenhol {

struct FileDialogContext;
struct LoadFileContext;
class RunServices;

// lab_lod: the open dialog on load files (the file must exist), then
// open_load_file_command. False when cancelled or the file was incomplete.
bool choose_and_open_load_file(FileDialogContext& dialog, LoadFileContext& context, RunServices& services,
                               const AddRecentFile& add_recent_file);

// lab_sav after the dialog: the whole load with `description` as its comment
// written to `path`. Only when the file was written does the description
// become the load comment and the file the current load file (stem, "labfil",
// caption); a failed write has been reported and changes nothing. A saved
// file does not go on the recent-file list: that lists the files opened.
bool save_load_file(const std::filesystem::path& path, const std::string& description, LoadFileContext& context);

// lab_sav: the save dialog (starting at the current load file) proposing the
// load comment as the description, then save_load_file. False when cancelled
// or not written.
bool choose_and_save_load_file(FileDialogContext& dialog, LoadFileContext& context);

// lab_del after the dialog: asks (No is the default), then deletes the file;
// a failure is reported. Deleting the current load file detaches the load
// from it, as a new cartridge does. True when the file was deleted.
bool delete_load_file(const std::filesystem::path& path, LoadFileContext& context);

// lab_del: the open dialog on load files, then delete_load_file.
bool choose_and_delete_load_file(FileDialogContext& dialog, LoadFileContext& context);

// lab_tfm: the open dialog on design files (the file must exist), then
// import_design_data. Cancelled: nothing imported, but the cartridge picture
// is dropped all the same, as after every import attempt.
DesignImportResult choose_and_import_design_data(FileDialogContext& dialog, LoadFileContext& context);

}  // namespace dravenhol
