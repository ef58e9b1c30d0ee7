// The companion cartridge-design program's data file (*.tfm): an INI file in
// the load-file layout whose cartridge and bullet keys (section "metrics",
// German "abmessungen") and comment ("commen" of "startup") are taken into the
// current load. The powder, the charge, the seating depth and the options of
// the load stay as they are; nothing of the file is required.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dravenhol {

struct DataFiles;
struct LoadFileContext;

// The filter of the open dialog; the design program's files have no language text.
inline constexpr std::string_view kDesignDataFilter = "Design data (*.tfm)|*.tfm";

// Where the open dialog starts: the last design file, else the base folder.
std::string design_data_start_path(const DataFiles& files);

// Reads the design file's cartridge and bullet into the load and the cartridge
// window (filling_controls set meanwhile). Missing keys read as empty names,
// zeros, " ?" and " ? "; the bullet name "???????" when it is missing. A file
// that cannot be read, is not text, or holds none of the cartridge and bullet
// keys is refused with one warning naming it, and the load stays as it was:
// importing it would wipe the cartridge with zeros. True when read.
bool read_design_data(const std::filesystem::path& path, LoadFileContext& context);

struct DesignImportResult {
  bool imported = false;
  // Outside the start-up phase: the cartridge window's OK (Patdef) is to be
  // pressed now, which checks the load, recomputes the geometry and calculates.
  bool press_cartridge_ok = false;
};

// The import command once a file was chosen: only a file that was read
// becomes the current design file (design_data_stem, settings key "tfmfil").
// The cartridge picture is dropped whatever the outcome (the window hides its
// button while cartridge_picture_file is empty); after a successful import
// outside the start-up phase the results window gets the focus.
DesignImportResult import_design_data(const std::filesystem::path& path, LoadFileContext& context);

}  // namespace dravenhol
