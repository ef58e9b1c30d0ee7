// The transfer file (dravnfw.xmt in the base folder): hands the bullet, its
// ballistic coefficients, the muzzle velocity of the last run and the sight
// data of the weapon to an exterior-ballistics program. Written, never read.
#pragma once

#include <filesystem>
#include <string_view>

namespace dravenhol {

struct CurrentLoad;
class LanguageTexts;
class Notifier;

inline constexpr std::string_view kTransferSection = "transfer";

// Writes every key but "bfile" in one save, after a completed run of the
// current load. muzzle_velocity_text is the fps box of the results-and-estimates
// window as the evaluation left it. A bullet without a drag function gets "G1",
// in the load as well. One warning when the file cannot be written.
bool write_transfer_file(CurrentLoad& load, std::string_view muzzle_velocity_text,
                         const std::filesystem::path& transfer_file, const LanguageTexts& texts, Notifier& notifier);

// Key "bfile": the bullet data file's stem in use, or "" when the program ends.
bool write_transfer_bullet_file(std::string_view bullet_file_stem, const std::filesystem::path& transfer_file,
                                const LanguageTexts& texts, Notifier& notifier);

}  // namespace dravenhol
