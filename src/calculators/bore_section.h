// The bore cross-section calculator: the effective cross-section of a rifled
// barrel, the area the powder gas pushes on, from a groove-and-land profile
// (grooves cut into a round bore, each an annular sector between the land and
// the groove diameter) or a polygonal profile (polygon_bore.h). It is a panel
// of the cartridge record editor; this is its form without the widgets: what
// its boxes show, how the two widths follow each other, the calculation with
// its checks, and what its OK hands back.
//
// Working values are millimetres in single precision whatever unit the boxes
// show. D, d and the count are read back from their box whenever its text
// changes, so they carry the box's rounding; a width is read back when it is
// typed or computed into its box, and set directly (unrounded) by the unit
// switch and by the filling from a stored profile.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/number_kinds.h"
#include "base/numeric_entry.h"
#include "calculators/polygon_bore.h"
#include "components/case_shape.h"

namespace dravenhol {

struct EngineState;
class LanguageTexts;
class Notifier;

// Profile types as records and load files store them.
inline constexpr int kGrooveLandProfile = 0;
inline constexpr int kPolygonalProfile = -1;

// The groove-and-land area in mm²: n grooves, each an annular sector between
// the diameters d and D whose half angle has the sine 2 x groove width /
// (D + d). nullopt when that sine is not below 1 (no such sector).
std::optional<double> groove_land_area(float groove_diameter, float land_diameter, int groove_count,
                                       float groove_width);

// The groove and land widths share the mean circumference: pi (D + d) / (2 n)
// less the other width. nullopt for a count of 0 or less.
std::optional<float> groove_land_other_width(float groove_diameter, float land_diameter, int groove_count,
                                             float width);

enum class BoreBox { groove_diameter, land_diameter, first_width, second_width, count };
inline constexpr int kBoreBoxCount = 5;

// What the picture shows: the explanatory sketch of a profile type, or the
// profile computed from the user's values.
enum class BoreDrawingKind { groove_land_sketch, polygon_sketch, groove_land_result, polygon_result };

struct BoreDrawingRequest {
  BoreDrawingKind kind = BoreDrawingKind::groove_land_sketch;
  int groove_count = 0;
  float groove_diameter = 0.0f;  // mm
  float land_diameter = 0.0f;
  float groove_share = 0.0f;     // groove width / (groove + land width)
  float half_pitch = 0.0f;
  PolygonGeometry polygon;       // of the calculation
};

// What OK hands back: the area (mm²) for the editor's bore cross-section and
// the profile for the current load (inches).
struct BoreHandOver {
  double area_mm2 = 0.0;
  BoreProfile profile;
};

// The captions of the boxes as the panel shows them, for the texts that name
// a box; each width box has one for each profile type.
struct BoreBoxCaptions {
  std::string groove_diameter;
  std::string land_diameter;
  std::string count;
  std::string first_width[2];  // grooves and lands, polygonal
  std::string second_width[2];
};

class BoreSectionForm {
 public:
  BoreSectionForm();

  // Kept when the editor opens again.
  void set_captions(BoreBoxCaptions captions) { captions_ = std::move(captions); }
  // The caption of a box for the profile type chosen.
  const std::string& caption(BoreBox box) const;

  // The unit of the boxes: millimetres or inches; the unit labels (the cartridge
  // editor's from the language file) and masks follow, the box texts are left
  // alone.
  void set_units(bool in_mm);
  bool in_mm() const { return in_mm_; }

  // The editor opened: every value 0, the groove-and-land profile, the unit
  // chosen, the count "4", then the boxes from the profile (show_inputs).
  void editor_opened(bool in_mm, const BoreProfile& profile, std::string_view calibre_mm_text,
                     std::string_view calibre_in_text);
  // The boxes from a stored profile, or, when it has no groove diameter, the
  // groove diameter box from the editor's groove calibre box of this unit.
  void show_inputs(const BoreProfile& profile, std::string_view calibre_mm_text, std::string_view calibre_in_text);
  // The panel opened: the boxes from the profile, the profile type chosen with
  // its sketch, the width boxes shown when they can be coupled.
  void panel_opened(const BoreProfile& profile, std::string_view calibre_mm_text, std::string_view calibre_in_text);
  // The editor put a groove calibre text into the groove diameter box.
  void set_groove_diameter_text(std::string_view text);

  // The user typed `text` into a box; the other boxes follow.
  void typed(BoreBox box, std::string_view text);
  // The box got or lost the focus.
  void entered(BoreBox box);
  void left(BoreBox box);
  // Limits of a box in the unit shown: on focus entry, or while it changes and is left.
  EntryLimits limits(BoreBox box, bool focus_entry) const;

  void choose_profile(bool polygonal);
  void switch_units();
  // The picture was clicked: the sketch of the profile type again.
  void show_sketch();

  // Checks and computes; reports a refusal through the notifier (with a beep
  // when the state's beep is on). True when an area was computed.
  bool calculate(EngineState& state, const LanguageTexts& texts, Notifier& notifier);
  // The box a refusal named, which then takes the focus; none after the others.
  std::optional<BoreBox> refused_box() const { return refused_box_; }
  // After a count typed over widths the user had: which widths were reset and
  // why, until a width is typed again or the boxes are filled anew; else empty.
  std::string reset_note(const LanguageTexts& texts) const;
  // The values OK hands back (call only while acceptable()).
  BoreHandOver hand_over() const;

  const std::string& text(BoreBox box) const { return texts_[static_cast<int>(box)]; }
  const std::string& area_text() const { return area_text_; }
  // The mask a box writes its number in: the count whole, the lengths in the unit shown.
  std::string_view box_mask(BoreBox box) const { return box == BoreBox::count ? "0" : length_mask(); }
  bool widths_shown() const { return widths_shown_; }
  bool acceptable() const { return acceptable_; }
  bool polygonal() const { return polygonal_; }
  const BoreDrawingRequest& drawing() const { return drawing_; }

  float groove_diameter() const { return groove_diameter_; }
  float land_diameter() const { return land_diameter_; }
  float first_width() const { return first_width_; }
  float second_width() const { return second_width_; }
  int groove_count() const { return groove_count_; }
  double area_mm2() const { return area_mm2_; }

 private:
  double unit_factor() const { return in_mm_ ? 1.0 : 25.4; }
  std::string_view length_mask() const { return number_mask(in_mm_ ? NumberKind::profile_mm : NumberKind::profile_in); }
  // A box written by the form, with what that box's change does.
  void set_box(BoreBox box, std::string text);
  void set_length_box(BoreBox box, double value_mm);
  float read_length(BoreBox box) const;
  void count_changed();
  void set_widths_zero_hidden();
  // The width boxes show once both diameters and the count are known (the
  // first width then computed from the second when `couple`), else they
  // hide at 0.
  void show_widths(bool couple);
  // The computed width from the other one, read back from its box; a
  // coupling without result leaves the box.
  void couple_width(BoreBox computed);
  void sketch_if_result_shown();
  void draw_sketch();
  bool refuse(EngineState& state, const LanguageTexts& texts, Notifier& notifier, const std::string& text,
              std::optional<BoreBox> box = std::nullopt);

  std::string texts_[kBoreBoxCount];
  std::string area_text_;
  bool in_mm_ = true;
  bool widths_shown_ = false;
  bool acceptable_ = false;
  bool polygonal_ = false;
  float groove_diameter_ = 0.0f;
  float land_diameter_ = 0.0f;
  float first_width_ = 0.0f;
  float second_width_ = 0.0f;
  int groove_count_ = 0;
  float half_pitch_ = 0.0f;
  double area_mm2_ = 0.0;
  BoreDrawingRequest drawing_;
  BoreBoxCaptions captions_;
  std::optional<BoreBox> refused_box_;
  bool widths_reset_ = false;
};

}  // namespace dravenhol
