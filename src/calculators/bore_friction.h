// The bore-friction settings: friction between bullet and bore simulated or
// not, and the pressure needed to overcome it, shown in the metric pressure
// unit (MPa or bar) and in psi. Both values are the load's own and change at
// once; every change of a pressure box marks the results stale, and Cancel
// gives both back.
#pragma once

#include <string>
#include <string_view>

#include "base/numeric_entry.h"

namespace dravenhol {

struct DisplayUnits;
struct EngineState;
class Notifier;

// Highest resistance pressure accepted, Pa (30 MPa).
inline constexpr double kMaxFrictionPressurePa = 3e7;

enum class FrictionBox { metric = 0, psi = 1 };

// The pair of pressure boxes: metric = psi x factor (factor = unit factor x
// 6894.76 / 1e6), the metric box in the unit's mask, psi whole; the box
// being typed into writes the other with half a unit of its last digit added.
TwinConversion friction_box_pair(const DisplayUnits& units);
// Limits of a box in its own unit: 30 MPa or 300 bar; 4351 psi whatever the unit.
EntryLimits friction_box_limits(FrictionBox box, const DisplayUnits& units);
// The pressure a metric box's text stands for, Pa.
double friction_pressure_from_metric_text(std::string_view text, const DisplayUnits& units);
bool friction_pressure_accepted(double pressure_pa);

struct FrictionBoxTexts {
  std::string metric;
  std::string psi;
};

class BoreFrictionForm {
 public:
  BoreFrictionForm(EngineState& state, Notifier& notifier);

  // Opening: both boxes from the stored pressure in the metric mask; the
  // stored pressure becomes what the metric box shows.
  FrictionBoxTexts open();
  // The user typed into `box`: the other box's new text. The stored pressure
  // always comes from the metric box.
  std::string typed(FrictionBox box, std::string_view text, std::string_view other_text);
  void switch_on(bool on);
  // OK: false (the metric box takes the focus) for a pressure outside 0 to
  // 30 MPa. With the simulation on the step resolution becomes high; the
  // menu item to check is then in `resolution_item`.
  bool accept();
  const char* resolution_item() const { return resolution_item_; }
  // Cancel: both values as the form found them, and the results their validity.
  void cancel();

 private:
  void take_metric_text(std::string_view text);

  EngineState& state_;
  Notifier& notifier_;
  const char* resolution_item_ = nullptr;
  bool on_at_open_;
  double pressure_pa_at_open_;
  bool results_valid_at_open_;
};

}  // namespace dravenhol
