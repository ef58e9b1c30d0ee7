// Load files (data/*.dat): the current load as an INI file. Section "startup"
// holds the comments, "metrics" the cartridge, bullet and barrel, "chargedata"
// the powder and charge; every key of the last two is looked up in the German
// section of the same meaning ("abmessungen", "treibladung") when the English
// one lacks it. The settings file keeps the current load in the same layout,
// and the reader falls back on it when a load file is incomplete.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/ini.h"
#include "components/case_shape.h"
#include "engine/current_load.h"

namespace dravenhol {

struct AdditionalLoadData;
struct ComponentList;
struct ComponentTable;
struct CurrentLoad;
struct DataFiles;
struct EngineState;
class LanguageTexts;
class Notifier;

inline constexpr std::string_view kLoadStartupSection = "startup";
inline constexpr std::string_view kLoadMetricsSection = "metrics";
inline constexpr std::string_view kLoadMetricsGermanSection = "abmessungen";
inline constexpr std::string_view kLoadChargeSection = "chargedata";
inline constexpr std::string_view kLoadChargeGermanSection = "treibladung";

// The stored load comment keeps this many characters (line breaks as "¬").
inline constexpr std::size_t kLoadCommentMaxLength = 255;

// What a load file carries besides the CurrentLoad. Belongs with the current
// load in the program state (the print comment with the print settings).
struct LoadFileExtras {
  std::string print_comment;
  CaseShape case_shape;
  BoreProfile bore_profile;
};

// One key of a section pair: English first, German when the English is
// missing there (a key is missing when absent or empty).
class SectionPair {
 public:
  SectionPair(const IniReader& file, std::string_view english, std::string_view german)
      : file_(file), english_(english), german_(german) {}

  // The text, control characters already blanks, as a save would store them.
  std::optional<std::string> text(std::string_view key) const;
  // The value's leading number (0 when it has none).
  std::optional<double> number(std::string_view key) const;
  double number_or(std::string_view key, double missing) const { return number(key).value_or(missing); }

 private:
  std::optional<std::string> stored_value(std::string_view key) const;

  const IniReader& file_;
  std::string_view english_;
  std::string_view german_;
};

using PowderRecordRow = std::array<std::string, 21>;
// The powder list's record for a name (both trimmed, letter case ignored), as
// the powder box finds it; nullopt when the list lacks the name.
using PowderLookup = std::function<std::optional<PowderRecordRow>(std::string_view name)>;

// The lookup of the charge window's powder box: the first entry whose text,
// trimmed and without regard to letter case, is the name; its record from the
// powder table. Both must outlive the lookup.
PowderLookup powder_lookup_in(const ComponentTable& powder_records, const ComponentList& powder_list);

// Everything the reader touches besides the file.
struct LoadFileContext {
  EngineState& state;
  LoadFileExtras& extras;
  DataFiles& files;  // settings_file is the fall-back; open_load_file sets load_file_stem
  Notifier& notifier;
  const LanguageTexts& texts;
  PowderLookup find_powder;           // empty: no powder list, every name is missing
  std::string powder_dialog_title;    // the ninth file-dialog title (flfdial9)
};

// Reads the load file at path into the load and the cartridge and charge
// windows. True when every required key was there. When one is missing: one
// warning naming the file, then the settings file's load is read in its place
// (unless path is the settings file), the results are marked stale, and false.
bool read_load_file(const std::filesystem::path& path, LoadFileContext& context);

// The ballistic-coefficient keys of a section pair (mulbc1..5, trvel1..4,
// c1icao) into the load's table and single coefficient: rows from the leading
// run of positive coefficients, the last row's limit 0; without rows, c1icao
// (4.5 when not positive). A coefficient too large for single precision
// counts as not positive.
void read_load_coefficient_keys(const IniReader& file, std::string_view section, std::string_view german_section,
                                CurrentLoad& load);

// The sixteen case-outline and bore-profile keys of a section pair; a missing
// key reads as 0.
void read_load_shape_keys(const IniReader& file, std::string_view section, std::string_view german_section,
                          CaseShape& shape, BoreProfile& bore);

// The keys of the cartridge, bullet and barrel section, in the writer's order,
// added to a save of many keys (the settings writer's, or a whole load file).
void add_load_dimensions(IniWriter& writer, std::string_view section, const CurrentLoad& load,
                         const LoadFileExtras& extras);
// The same as one save of its own: one warning when the file cannot be written.
bool write_load_dimensions(std::string_view section, const std::filesystem::path& path, const CurrentLoad& load,
                           const LoadFileExtras& extras, const LanguageTexts& texts, Notifier& notifier);

// The powder and charge section: the thirteen powder keys, then the eleven
// texts of the additional load data.
void add_charge_data(IniWriter& writer, std::string_view section, const CurrentLoad& load);

// Keys mulbc1..5 and trvel1..4 of the coefficient table; rows past the table's
// end are written as "0".
void set_coefficient_keys(IniWriter& writer, std::string_view section, const BallisticCoefficientTable& table);

// "commen" of section "startup": the load comment as one line, cut to 255.
std::string stored_load_comment(std::string_view comment);

// A whole load file in one save: the comments, the metrics and the charge
// section. Keys of the file that the writer does not know stay as they were.
// On failure the file is as it was and one warning names it.
bool write_load_file(const std::filesystem::path& path, const CurrentLoad& load, const LoadFileExtras& extras,
                     const LanguageTexts& texts, Notifier& notifier);

void clear_additional_load_data(AdditionalLoadData& data);

// Gives the cartridge window's boxes their looks after a load was read: the
// dimensions editable, the derived volumes and the travel read-only.
void unlock_cartridge_inputs(Notifier& notifier);

// Opens a chosen load file: reads it; only when it was complete does it become
// the current load file (its stem, settings key "labfil", the main window's
// caption). The caller then puts it on the recent-file list and recalculates.
bool open_load_file(const std::filesystem::path& path, LoadFileContext& context);

// "Dravenhol   [name.dat]" for the stem of a load file.
std::string load_window_caption(std::string_view program_title, std::string_view load_file_stem);

// The load file at `stem` + "dat" is now the current one: its stem, settings
// key "labfil" and the main window's caption.
void make_current_load_file(const std::string& stem, LoadFileContext& context);

// The load is no longer tied to a file: the stem keeps only its folder
// ("folder/*.", with the separator the folder was written with), so that the
// next open dialog starts there, and the caption shows the unnamed load.
void detach_load_file(DataFiles& files, std::string_view program_title, const LanguageTexts& texts,
                      Notifier& notifier);

}  // namespace dravenhol
