// The thermochemical values of the powder in the burning-function editor:
// cp/cv, heat of explosion, solid and bulk density. Their boxes, limits and
// formats, and the validity flags a new powder record requires.
#pragma once

#include <array>
#include <string_view>

namespace dravenhol {

enum class ThermochemicalBox { cp_cv, heat_of_explosion, solid_density, bulk_density };

struct ThermochemicalBoxSpec {
  ThermochemicalBox box;
  std::string_view name;        // the control's name
  std::string_view tag;         // its tooltip key
  float min;
  float max;
  std::string_view leave_mask;  // the text when the box is left
  std::string_view enter_next;  // Enter moves the focus there
  bool checks_on_entry;         // cp/cv is checked only as it changes
};

// In the order of the frame, top to bottom.
const std::array<ThermochemicalBoxSpec, 4>& thermochemical_boxes();
const ThermochemicalBoxSpec& thermochemical_box(ThermochemicalBox box);

// Program-wide: whether each box's last range check passed (false until one
// ran). The two density boxes share one flag: both must lie within limits.
struct ThermochemicalValidity {
  bool cp_cv_valid = false;
  bool heat_valid = false;
  bool density_valid = false;
};

bool& validity_flag(ThermochemicalValidity& validity, ThermochemicalBox box);

// Adding a powder record requires every flag.
inline bool all_valid(const ThermochemicalValidity& v) { return v.cp_cv_valid && v.heat_valid && v.density_valid; }

}  // namespace dravenhol
