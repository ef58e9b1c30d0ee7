/*
 * Builds the open dialog's preview text for a file and holds the shared check that a file is small
 * readable text. text_data_file_problem tests existence, folder, size (first by the reported size,
 * then by the bytes read) and NUL bytes. describe_file runs that check first, then picks one
 * reading per kind. A load file gets a one-line summary of five keys, an optional primer and its
 * decoded comment; a design file gets its comment as stored. Reference curves and vivacity tables
 * get one decoded comment key each, and any other kind gets the semicolon lines of a component
 * file.
 */
#include "components/file_descriptions.h"

#include <cmath>
#include <system_error>

#include "base/format.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "components/component_file.h"
#include "components/list_helpers.h"
#include "components/load_file.h"
#include "components/reference_curve.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// Cut lengths for the summary's names and for the charge text.
constexpr std::size_t kSummaryTextLength = 35;
constexpr std::size_t kSummaryChargeLength = 5;

std::string first_characters(std::string_view text, std::size_t count) {
  return std::string(utf8_prefix(text, count));
}

// Separates a missing key (nullopt) from one that is present with an empty value.
std::optional<std::string> value_of(const std::string& raw) {
  if (ini_raw_is_missing(raw)) return std::nullopt;
  return ini_raw_value(raw);
}

// A value kept on one line with "¬" for its line breaks; "" when missing.
std::string decoded_value(const IniReader& file, std::string_view section, std::string_view key) {
  return decode_line_breaks(value_of(file.raw(section, key)).value_or(""));
}

// All five keys are required; metrics and charge keys are looked up in the English section, then
// the German one.
std::optional<std::string> summary_of(const IniReader& file) {
  const auto metrics = [&](std::string_view key) {
    return value_of(file.raw_with_fallback(kLoadMetricsSection, kLoadMetricsGermanSection, key));
  };
  const auto charge = [&](std::string_view key) {
    return value_of(file.raw_with_fallback(kLoadChargeSection, kLoadChargeGermanSection, key));
  };
  const std::optional<std::string> cartridge = metrics("pattyp");
  const std::optional<std::string> mass = metrics("bulgew");
  const std::optional<std::string> bullet = metrics("bultyp");
  const std::optional<std::string> powder = charge("pulver");
  const std::optional<std::string> weight = charge("powwht");
  if (!cartridge || !mass || !bullet || !powder || !weight) return std::nullopt;

  std::string out = first_characters(*cartridge, kSummaryTextLength) + " -- ";
  // The bullet mass is floored, so "180.7" gives "180grs".
  out += plain_number_text(std::floor(read_leading_number(*mass))) + "grs ";
  out += first_characters(*bullet, kSummaryTextLength) + " -- ";
  out += first_characters(*powder, kSummaryTextLength) + " : ";
  // The charge as the file spells it: a description, not a reformatted value.
  out += first_characters(*weight, kSummaryChargeLength) + " grs -- ";
  // The primer is read from the English charge section only, with no German fallback; without it
  // the summary ends in " -- ".
  if (const std::optional<std::string> primer = value_of(file.raw(kLoadChargeSection, "primer"))) {
    out += first_characters(*primer, kSummaryTextLength);
  }
  return out;
}

// A component file's comment as its Save as dialog offers it.
std::string component_file_description(const fs::path& path) {
  const FileBytes file = read_text_file(path);
  if (!file.ok) return {};
  // The list starts with one empty line; any line holding a ';' anywhere is collected, not only
  // lines starting with it.
  std::vector<std::string> comment_lines(1);
  for_each_line(file.bytes, [&](std::string_view line, std::string_view) {
    if (line.find(';') != std::string_view::npos) comment_lines.emplace_back(line);
  });
  return description_from_comment_lines(comment_lines);
}

}  // namespace

std::optional<FileProblem> text_data_file_problem(const fs::path& path, std::uintmax_t max_bytes) {
  const auto refused = [&](int reason) { return FileProblem{path.string(), reason, {}, {}}; };
  std::error_code ec;
  // With the error code a failed status reads as not existing instead of throwing.
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return refused(file_reason::not_found);
  if (fs::is_directory(status)) return refused(file_reason::is_folder);
  // The size is checked before reading so a huge file is never loaded; if the size query fails,
  // only the byte count below guards it.
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > max_bytes) return refused(file_reason::too_large);
  const FileBytes read = read_file_bytes(path);
  if (!read.ok) return read.problem;
  // Also catches a file whose reported size was unavailable or smaller than what was read.
  if (read.bytes.size() > max_bytes) return refused(file_reason::too_large);
  // A single NUL byte anywhere marks the file as not text.
  if (read.bytes.find('\0') != std::string::npos) return refused(file_reason::not_text);
  return std::nullopt;
}

std::optional<std::string> describe_file(const fs::path& given, int kind) {
  const fs::path path = to_platform_path(given.string());
  if (text_data_file_problem(path)) {
    // A refused load file leaves the comment box as it is, while every other kind clears it.
    if (kind == description_kind::load_file) return std::nullopt;
    return std::string();
  }
  switch (kind) {
    case description_kind::load_file: {
      const IniReader file(path);
      std::optional<std::string> summary = summary_of(file);
      if (!summary) return std::nullopt;
      if (const std::optional<std::string> comment = value_of(file.raw(kLoadStartupSection, "commen"))) {
        *summary += "\r\n" + decode_line_breaks(*comment);
      }
      return summary;
    }
    case description_kind::design_data:
      // The design program keeps its own comment form: shown as stored.
      return value_of(IniReader(path).raw(kLoadStartupSection, "commen")).value_or("");
    case description_kind::reference_curve:
      return decoded_value(IniReader(path), kReferenceSection, "Laborierung");
    case description_kind::vivacity_table:
      return decoded_value(IniReader(path), "vivacity", "vivcommnt");
    // Every kind number not listed above is read as a component file.
    default:
      return component_file_description(path);
  }
}

}  // namespace dravenhol
