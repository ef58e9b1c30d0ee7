// The worked case outline used by the case volume tests: a rimless bottleneck
// case in inches with a 12 g brass case (its case length, 2.0 in., is the
// record's and stays with the caller).
#pragma once

#include "components/case_shape.h"

namespace dravenhol::test {

inline CaseShape example_case_outline() {
  CaseShape s;
  s.case_length_to_shoulder_in = 1.55;
  s.case_length_to_neck_in = 1.75;
  s.case_rim_thickness_in = 0.05;
  s.case_rim_diameter_in = 0.47;
  s.case_base_diameter_in = 0.47;
  s.case_shoulder_diameter_in = 0.45;
  s.case_neck_diameter_in = 0.34;
  s.case_mouth_diameter_in = 0.34;
  s.case_mass_grains = 12.0 * 15.432358353;
  return s;
}

}  // namespace dravenhol::test
