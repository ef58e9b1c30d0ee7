// The black-powder estimate: the muzzle velocity of a black-powder load by
// Miller's K-factor rule for three kinds of weapon, the weight of a lead round
// ball, and the charge of a substitute powder that equals a black-powder
// charge. The window only binds these.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/numeric_entry.h"
#include "components/component_file.h"
#include "engine/powder_values.h"

namespace dravenhol {

class LanguageTexts;
struct ComponentList;
struct DataFiles;
struct FileDialogContext;

// The kinds of weapon, in the order of the window's options and of the
// record's K-factor fields.
enum class WeaponKind : int { round_ball = 0, conical = 1, breech_loader = 2 };
inline constexpr int kWeaponKindCount = 3;

// One record of a black-powder file.
struct BlackPowderValues {
  std::string name;
  std::array<double, kWeaponKindCount> miller_k{};  // 0 or less: the powder does not suit that kind
  double equivalence_factor = 0.0;                  // 1 for a true black powder
  bool equivalence_hint_on = false;
};
BlackPowderValues read_black_powder_record(const ComponentRecord& record);

// The file of a stored stem: the stem ends with its dot, "bpw" is appended.
std::string black_powder_file_path(std::string_view stem);
// Reads a black-powder file into `table` and the sorted list of powder names.
bool read_black_powder_file(const std::string& path, ComponentTable& table, ComponentList& list,
                            const ComponentReportEnv& env);

// Another black-powder file chosen with the program's file dialog and read;
// its stem is kept in black_powder_file_stem (the settings' value) and
// written to the settings file at once.
// False when the user cancelled or the file could not be read.
bool choose_black_powder_file(FileDialogContext& dialog, std::string& black_powder_file_stem, const DataFiles& files,
                              ComponentTable& table, ComponentList& list, const ComponentReportEnv& env);

// The kinds a powder suits (K above 0), and the kind selected after it was
// chosen: the kind selected before when the powder suits it, else the first
// kind it suits. A powder that suits none leaves the selection as it was and
// gives no estimate.
struct WeaponKindChoice {
  std::array<bool, kWeaponKindCount> enabled{};
  int selected = 0;
  bool any_enabled() const { return enabled[0] || enabled[1] || enabled[2]; }
};
WeaponKindChoice choose_weapon_kind(const BlackPowderValues& powder, int selected_before);

// The K box's text for a kind: the factor as a whole number.
std::string miller_k_text(const BlackPowderValues& powder, int kind);

// The inputs of one estimate, in the units the window keeps.
struct BlackPowderInputs {
  double barrel_length_in = 0.0;
  double bullet_mass_gr = 0.0;
  double charge_gr = 0.0;
};

// The limits of the input boxes: the barrel in inches and mm, the bullet and
// the charge in grains and grams.
struct BlackPowderBoxLimits {
  EntryLimits first;
  EntryLimits second;
};
inline constexpr BlackPowderBoxLimits kBlackPowderBarrelLimits{{0.4f, 400.0f}, {10.0f, 10160.0f}};
inline constexpr BlackPowderBoxLimits kBlackPowderBulletLimits{{1.0f, 1543230.0f}, {0.06f, 100000.0f}};
inline constexpr BlackPowderBoxLimits kBlackPowderChargeLimits{kChargeGrainsLimits, kChargeGramsLimits};

// Miller's rule, ft/s: v = L^0.25 x K x sqrt(R / (R/2 + 1)) for a round
// ball, v = L^0.25 x K x sqrt(R) x (1 - 0.3 sqrt(R)) otherwise, R = charge /
// bullet mass. nullopt when the inputs give no velocity (no bullet mass, a
// negative length or ratio, a non-finite result).
std::optional<double> miller_velocity_fps(WeaponKind kind, double k, const BlackPowderInputs& inputs);

// What the window shows of an estimate. Empty texts when there is none, so
// that no figure of an earlier estimate stays in view.
struct BlackPowderEstimate {
  std::string fps;
  std::string mps;
  bool hint_visible = false;
  std::string hint;  // the equivalence hint's caption
};
// `k_text` is the K box as shown (its leading number is used, as typed);
// without an enabled kind the estimate is blank, and so is all of it while
// an input lies outside the limits of both its boxes.
BlackPowderEstimate estimate_black_powder(const BlackPowderInputs& inputs, const WeaponKindChoice& kinds,
                                          std::string_view k_text, const BlackPowderValues& powder,
                                          const LanguageTexts& texts);

// The weight of a lead round ball, grains, for the bullet-mass box: 1500 x d³
// (d in inches), "0.0#"; "" for a diameter that gives none.
std::string round_ball_weight_text(double diameter_in);

}  // namespace dravenhol
