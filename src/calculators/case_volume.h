// The case volume calculator: the powder space of a cartridge case - its
// capacity in cm³, grams and grains of water - from the outer outline of the
// case, the mass of the empty case and the case material, with an estimate of
// the Sebert factor and, for bottleneck cases, the shoulder angle. This is the
// window's form without the widgets.
//
// The form works on its own copy of the outline: nothing reaches the load
// before OK, so Cancel keeps no typed value, not even the case mass. Every
// input that enters the capacity makes the computed result stale (OK hides),
// and the unit switch converts what is typed instead of refilling the boxes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "components/case_shape.h"
#include "engine/current_load.h"

namespace dravenhol {

struct EngineState;
class LanguageTexts;
class Notifier;

// Outline dimensions in the order of the window's boxes.
enum class CaseDimension { R1, H2, P1, P2, H1, LR, L1, L2, L3 };
inline constexpr int kCaseDimensionCount = 9;
// The boxes' names in that order.
inline constexpr std::array<const char*, kCaseDimensionCount> kCaseDimensionNames = {
    "R1", "H2", "P1", "P2", "H1", "LR", "L1", "L2", "L3"};

enum class CaseHead { rimless = 0, rimmed = 1, belted = 2 };
enum class CaseBody { bottleneck = 0, cone = 1, cylinder = 2 };
enum class CaseMaterial { brass = 0, steel = 1, aluminium = 2 };

// The volume in cm³ of a frustum from length a to b (mm) with end diameters
// d1 and d2 (mm).
float frustum_volume(float a, float b, float d1, float d2);

// The Sebert estimate from L1, H2, P1 and P2 in mm (H2 and P1 above 0); an L1
// or P2 of 0 gives the fixed terms of cases without a shoulder.
float estimate_sebert_factor(float l1_mm, float h2_mm, float p1_mm, float p2_mm);

// The shoulder angle's caption from P2, H1, L1 and L2 in the unit shown: the
// angle between shoulder and axis, or with `included` the angle between the
// two shoulder lines; " 0 °" for a shoulder of no height, empty without one.
// `name` stands before the angle, in the language's words.
std::string shoulder_angle_text(double p2, double h1, double l1, double l2, bool included, std::string_view name);

// What OK gives back: the outline for the load, the case length (L3) for the
// record, and the capacity texts for the editor's cm³ and grains boxes.
struct CaseVolumeHandOver {
  CaseShape shape;
  double case_length_in = 0.0;
  std::string capacity_cm3_text;
  std::string capacity_grains_text;
};

class CaseVolumeForm {
 public:
  // `included_angle`: the shoulder angle as the angle between the shoulder
  // lines (every language but English shows it so).
  CaseVolumeForm(const CaseShape& shape, double case_length_in, bool imperial, bool included_angle,
                 const EngineConstants& constants);

  const std::string& dimension_text(CaseDimension d) const { return dimension_texts_[index(d)]; }
  const std::string& mass_grams_text() const { return mass_grams_text_; }
  const std::string& mass_grains_text() const { return mass_grains_text_; }
  const std::string& capacity_cm3_text() const { return cm3_text_; }
  const std::string& capacity_water_grams_text() const { return water_grams_text_; }
  const std::string& capacity_grains_text() const { return grains_text_; }
  const std::string& sebert_text() const { return sebert_text_; }
  const std::string& shoulder_angle_caption() const { return angle_text_; }
  // The language's name of the angle, put before it in the caption.
  void set_angle_name(std::string name);
  bool calculated() const { return calculated_; }
  bool imperial() const { return imperial_; }
  CaseHead head() const { return head_; }
  CaseBody body() const { return body_; }
  CaseMaterial material() const { return material_; }
  bool bottleneck() const { return body_ == CaseBody::bottleneck; }
  double mass_grains() const { return mass_grains_; }

  void typed_dimension(CaseDimension d, std::string_view text);
  void typed_mass_grams(std::string_view text);
  void typed_mass_grains(std::string_view text);
  void choose_head(CaseHead head);
  void choose_body(CaseBody body);
  void choose_material(CaseMaterial material);
  // Inches and millimetres: every box shows its value in the other unit.
  void switch_units();

  // Checks and computes; a refusal goes through the notifier (with a beep
  // when the state's beep is on) and leaves "0" in the three capacity boxes.
  bool calculate(EngineState& state, const LanguageTexts& texts, Notifier& notifier);
  CaseVolumeHandOver hand_over() const;

 private:
  static int index(CaseDimension d) { return static_cast<int>(d); }
  double shown_factor() const;  // box unit per inch
  float millimetres(CaseDimension d) const;
  void show_dimensions();
  void update_shoulder_angle();
  bool refuse(EngineState& state, const LanguageTexts& texts, Notifier& notifier, int message, bool info);

  EngineConstants constants_;
  bool imperial_ = false;
  bool included_angle_ = true;
  std::array<double, kCaseDimensionCount> inches_{};
  std::array<std::string, kCaseDimensionCount> dimension_texts_;
  double mass_grains_ = 0.0;
  std::string mass_grams_text_;
  std::string mass_grains_text_;
  CaseHead head_ = CaseHead::rimless;
  CaseBody body_ = CaseBody::bottleneck;
  CaseMaterial material_ = CaseMaterial::brass;
  bool calculated_ = false;
  std::string cm3_text_, water_grams_text_, grains_text_, sebert_text_, angle_text_, angle_name_;
};

}  // namespace dravenhol
