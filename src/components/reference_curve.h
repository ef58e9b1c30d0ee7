// Reference pressure curves: a measured chamber-pressure curve of twelve
// time/pressure points with a comment, kept in curve files (*.ref) and, always
// the current one, in the settings file; both use section "referenz".
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace dravenhol {

struct DataFiles;
struct DisplayUnits;
class IniReader;
class LanguageTexts;
class Notifier;

inline constexpr std::string_view kReferenceSection = "referenz";
inline constexpr int kReferencePoints = 12;
// The stored comment keeps this many characters of the comment.
inline constexpr std::size_t kReferenceCommentMaxLength = 254;

// Program-wide for the whole run, beside the results (the file stem lives in
// DataFiles::reference_file_stem). Elements 1 to 12 are used.
struct ReferenceCurve {
  std::array<double, kReferencePoints + 1> reference_times_ms{};
  std::array<double, kReferencePoints + 1> reference_pressures_mpa{};
  std::string reference_curve_comment;  // line breaks as CR LF
};

// A comment as read from a reference curve or vivacity file (its value, "¬"
// for each line break) in the form a save keeps: line breaks decoded, cut to
// max_characters, no blank at its end. Saving what was read then changes
// nothing, also for a comment that a hand made longer than a save writes.
std::string stored_comment_as_read(std::string_view value, std::size_t max_characters);

// "zeit 1" ... "druck 12": the plain form of the number, hence the blank.
std::string reference_time_key(int i);
std::string reference_pressure_key(int i);

// A point's value as a curve file keeps it: to the 15 significant digits
// every save writes, so that a curve read and saved reads back the same.
double reference_value_as_stored(double value);

// Clears the points, then reads the 24 point keys; true when all were there.
// A missing or empty key leaves its point at 0; a value is taken as stored.
bool parse_reference_curve(const IniReader& file, ReferenceCurve& curve);

// Comment and points of a curve file; true when all 24 point keys were there.
bool read_reference_curve_file(const std::filesystem::path& file, ReferenceCurve& curve);

struct ReferenceReadResult {
  bool complete = false;
};

// The main window's item refdruck: the curve is drawn while it is checked, and
// it can be used only once a complete curve was read or stored.
struct ReferenceCurveItem {
  bool enabled = false;
  bool checked = false;
};

// Reads comment and points and sets the item: enabled for a complete curve,
// which, read outside the start-up phase, is also copied into the settings
// file; disabled and unchecked for an incomplete one, whose points found stay
// (the others are 0).
ReferenceReadResult read_reference_curve(const std::filesystem::path& file, ReferenceCurve& curve,
                                         ReferenceCurveItem& item, bool startup_phase,
                                         const std::filesystem::path& settings_file, const LanguageTexts& texts, Notifier& notifier);

// The comment (cut to 254 characters, line breaks as "¬") and the 24 points in
// one save; one warning when the file cannot be written. A curve holding a
// value that is not a finite number is not written (false): the value would
// be stored empty and the file read back incomplete.
bool write_reference_curve(const std::filesystem::path& file, const ReferenceCurve& curve, const LanguageTexts& texts, Notifier& notifier);

// Orders two parallel arrays by the first, ascending, between the indices
// first and last (both included); equal keys keep their order.
void sort_pairs_by_first(std::span<double> keys, std::span<double> values, int first, int last);

// The save command once a path was chosen (and checked) in the save dialog:
// writes the curve there; only when that worked does the file's stem become
// reference_file_stem and the settings key "reffil". True when saved.
bool save_reference_curve_file(const std::filesystem::path& chosen_path, const ReferenceCurve& curve,
                               DataFiles& files, const LanguageTexts& texts, Notifier& notifier);

// The stem of a chosen path: up to and including the dot of its extension
// (a dot in a folder name does not count); path + "." when it has none.
std::string reference_file_stem_of(std::string_view path);

// Where the save dialog starts: the last saved curve file, else the base folder.
std::string reference_save_start_path(const DataFiles& files);

// Point i as the reference table shows it: the time "#.000##" in ms and the
// pressure "0" in psi or in the metric unit of the display units.
struct ReferencePointTexts {
  std::string time;
  std::string pressure;
};
ReferencePointTexts reference_point_texts(const ReferenceCurve& curve, int i, bool pressure_in_psi,
                                          const DisplayUnits& units);

// The burning window's reference table: zeit(i) and druck(i) as above, and
// the comment in lab.
void show_reference_curve(const ReferenceCurve& curve, bool pressure_in_psi, const DisplayUnits& units,
                          Notifier& notifier);

}  // namespace dravenhol
