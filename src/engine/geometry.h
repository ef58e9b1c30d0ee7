// Keeps the four lengths of the loaded cartridge consistent (seating depth =
// case length + bullet length - overall length) and derives the bullet's
// intrusion volume, the effective case capacity and the bullet travel from
// them. The loading density beside the results stays the last run's.
#pragma once

namespace dravenhol {

struct EngineState;
class Notifier;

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
