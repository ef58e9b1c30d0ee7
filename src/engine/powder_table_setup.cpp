#include "engine/powder_table_setup.h"

#include <cmath>

#include "engine/current_load.h"

namespace dravenhol {

WholeVelocityTarget whole_velocity_target(double target_mps) {
  // The nudge lets a target taken back from a whole fps show that fps again.
  return {std::round(target_mps * kFeetPerMetre + 0.01), std::round(target_mps)};
}

}  // namespace dravenhol
