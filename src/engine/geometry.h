// Keeps the four lengths of the loaded cartridge consistent (seating depth =
// case length + bullet length - overall length) and derives the bullet's
// intrusion volume, the effective case capacity and the bullet travel from
// them. The loading density beside the results stays the last run's.
#pragma once

#include <span>
#include <string_view>

#include "base/numeric_entry.h"

namespace dravenhol {

struct CurrentLoad;
struct EngineState;
class Notifier;

// The fixed limits of the cartridge window's dimension, mass and volume boxes
// ("Glenz", "Volfml", ...), each in its box's unit: the window's boxes take
// them, the derived boxes and a refusal of the check judge by them. {0, 0} for
// a box not listed. The seating depth boxes reach up to the case length.
struct CartridgeBoxLimits {
  std::string_view box;
  EntryLimits limits;
};
std::span<const CartridgeBoxLimits> all_cartridge_box_limits();
EntryLimits cartridge_box_limits(std::string_view box);
EntryLimits seating_depth_limits(double case_length, bool mm);

// Whether the derived boxes show their values: the bullet travel, and the
// volume taken by the bullet with the effective capacity. A value derived
// from a dimension that neither of its boxes takes, or one that its own boxes
// would not take (a travel of no length, a capacity below nothing), is left
// unshown rather than shown negative or beyond its box.
bool cartridge_travel_shown(const CurrentLoad& load);
bool cartridge_volumes_shown(const CurrentLoad& load, double water_density);

// The one writer of each: the travel boxes (Wobz, Wobm) from the stored
// travel, the volume boxes (Vvgn, Vvgm, Veffz, Veffm) from the stored volumes,
// each empty while its values are not shown.
void show_bullet_travel(const CurrentLoad& load, Notifier& notifier);
void show_cartridge_volumes(const CurrentLoad& load, double water_density, Notifier& notifier);

// Which dimension the user changed.
enum GeometryMode : int {
  kGeometrySeatingDepth = 0,
  kGeometryBulletLength = 1,
  kGeometryOverallLength = 2,
  kGeometryCaseLength = 3,
  kGeometryBearingDepth = 4,
  kGeometryOther = 9,  // barrel length, case capacity, the cartridge check
};

// Rewrites the dependent boxes through the notifier; the effective capacity
// and the bullet travel are stored as their boxes show them.
void update_cartridge_geometry(EngineState& state, int mode, Notifier& notifier);

}  // namespace dravenhol
