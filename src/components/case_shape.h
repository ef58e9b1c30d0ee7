// The case outline and the bore profile of the current cartridge: the inputs of
// the case-volume and bore cross-section calculators. The cartridge record
// (fields 9 to 19) and the load file (keys l1_in ... Polyg) carry them; the
// engine does not read them. They belong with the cartridge part of the
// current load.
#pragma once

namespace dravenhol {

// Dimensions in inches; the third length L3 is the case length of the load.
struct CaseShape {
  double case_length_to_shoulder_in = 0.0;  // L1
  double case_length_to_neck_in = 0.0;      // L2
  double case_rim_thickness_in = 0.0;       // LR
  double case_rim_diameter_in = 0.0;        // R1
  double case_base_diameter_in = 0.0;       // P1
  double case_shoulder_diameter_in = 0.0;   // P2
  double case_neck_diameter_in = 0.0;       // H1
  double case_mouth_diameter_in = 0.0;      // H2
  int case_shape_code = 0;                  // head type x 16 + body type
  double case_mass_grains = 0.0;

  bool operator==(const CaseShape&) const = default;
};

struct BoreProfile {
  double bore_groove_diameter_in = 0.0;
  double bore_groove_width_in = 0.0;
  double bore_land_diameter_in = 0.0;
  double bore_land_width_in = 0.0;
  int bore_groove_count = 0;
  int bore_profile_type = 0;  // 0 grooves and lands, -1 polygonal

  bool operator==(const BoreProfile&) const = default;
};

}  // namespace dravenhol
