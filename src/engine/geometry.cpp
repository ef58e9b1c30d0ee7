#include "engine/geometry.h"

#include "base/format.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "engine/engine_state.h"
#include "engine/powder_values.h"

namespace dravenhol {
namespace {

// 198.23 turns square inches times inches into grains of water; used as stored.
constexpr double kGrainsOfWaterPerCubicInch = 198.23;

void write_length(Notifier& n, const char* inch_box, const char* mm_box, double inches) {
  n.set_text(Window::Cartridge, inch_box, format_kind(inches, NumberKind::length_in));
  n.set_text(Window::Cartridge, mm_box, format_kind(inches * kMmPerInch, NumberKind::length_mm));
}

bool is_boat_tail(const CurrentLoad& l) { return l.tail_checked && l.bullet_tail_type == TailType::BoatTail; }

void apply_bearing_rule(CurrentLoad& l, Notifier& n) {
  l.bearing_seating_depth_in =
      is_boat_tail(l) ? l.seating_depth_in - l.tail_cone_length_mm / kMmPerInch : l.seating_depth_in;
  write_length(n, "ssdz", "ssdm", l.bearing_seating_depth_in);
}

void overall_from_seating(CurrentLoad& l, Notifier& n) {
  l.cartridge_length_in = l.bullet_length_in - l.seating_depth_in >= 0.0
                              ? l.case_length_in + l.bullet_length_in - l.seating_depth_in
                              : l.case_length_in;
  write_length(n, "Plenz", "Plenm", l.cartridge_length_in);
}

void seating_from_overall(CurrentLoad& l, Notifier& n) {
  l.seating_depth_in = l.case_length_in + l.bullet_length_in - l.cartridge_length_in;
  write_length(n, "Bsdz", "Bsdm", l.seating_depth_in);
  apply_bearing_rule(l, n);
}

}  // namespace

void update_cartridge_geometry(EngineState& s, int mode, Notifier& n) {
  CurrentLoad& l = s.load;
  s.filling_controls = true;
  if (l.case_length_in > 0.0 && l.cartridge_length_in > 0.0 && l.bullet_length_in > 0.0) {
    switch (mode) {
      case kGeometrySeatingDepth:
        // A seating depth beyond the case mouth changes nothing here.
        if (l.case_length_in >= l.seating_depth_in) {
          overall_from_seating(l, n);
          apply_bearing_rule(l, n);
        }
        break;
      case kGeometryBulletLength:
      case kGeometryOverallLength:
        seating_from_overall(l, n);
        break;
      case kGeometryCaseLength:
        if (l.cartridge_length_in < l.case_length_in) {
          l.cartridge_length_in = l.case_length_in;
          write_length(n, "Plenz", "Plenm", l.cartridge_length_in);
        }
        seating_from_overall(l, n);
        break;
      case kGeometryBearingDepth:
        if (l.case_length_in >= l.seating_depth_in) {
          l.seating_depth_in = is_boat_tail(l) ? l.bearing_seating_depth_in + l.tail_cone_length_mm / kMmPerInch
                                               : l.bearing_seating_depth_in;
          write_length(n, "Bsdz", "Bsdm", l.seating_depth_in);
          overall_from_seating(l, n);
        }
        break;
      default:
        apply_bearing_rule(l, n);
        break;
    }
  }
  s.filling_controls = false;

  const double water = s.constants.water_density;
  const double groove_sq = l.groove_diameter_in * l.groove_diameter_in;
  if (l.tail_checked) {
    const double D = l.tail_cone_large_diameter_mm;
    const double d = l.tail_cone_small_diameter_mm;
    const double frustum = kPi * l.tail_cone_length_mm / 3000.0 * ((D / 2) * (D / 2) + D * d / 4 + (d / 2) * (d / 2));
    l.bullet_tail_volume_cm3 = frustum;
    if (l.bullet_tail_type == TailType::BoatTail) {
      // The void beside the boat tail inside the groove diameter, in mm as
      // its box shows it.
      const std::optional<std::string> shown = n.text(Window::Cartridge, "Zkalm");
      const double G = shown ? read_leading_number(*shown) : l.groove_diameter_in * kMmPerInch;
      l.bullet_tail_volume_cm3 = (G / 2) * (G / 2) * l.tail_cone_length_mm * kPi / 1000.0 - frustum;
    }
    if (water != 0.0) {
      l.bullet_intrusion_volume =
          (groove_sq * kGrainsOfWaterPerCubicInch * l.seating_depth_in - l.bullet_tail_volume_cm3 * kGrainsPerGram) /
          water;
    }
  } else if (water != 0.0) {
    l.bullet_intrusion_volume = groove_sq * kGrainsOfWaterPerCubicInch * l.seating_depth_in / water;
  }
  if (water != 0.0) {
    n.set_text(Window::Cartridge, "Vvgn", format_kind(l.bullet_intrusion_volume, NumberKind::capacity_grains));
    n.set_text(Window::Cartridge, "Vvgm",
               format_kind(l.bullet_intrusion_volume / water / kGrainsPerGram, NumberKind::capacity_cm3));

    // Stored as the box shows it, as the box's own change handling does.
    const std::string effective =
        format_kind(l.case_capacity_grains - l.bullet_intrusion_volume, NumberKind::capacity_grains);
    l.effective_case_capacity_grains = read_leading_number(effective);
    n.set_text(Window::Cartridge, "Veffz", effective);
    n.set_text(Window::Cartridge, "Veffm",
               format_kind(l.effective_case_capacity_grains / water / kGrainsPerGram, NumberKind::capacity_cm3));
  }
  // The loading density shown with the results belongs to the last run: the
  // run writes it, not an edit of the load.

  l.bullet_travel_in = l.barrel_length_in - l.case_length_in + l.seating_depth_in;
  const std::string travel_mm = format_kind(l.bullet_travel_in * kMmPerInch, NumberKind::long_length_mm);
  l.bullet_travel_mm = read_leading_number(travel_mm);
  n.set_text(Window::Cartridge, "Wobm", travel_mm);
  n.set_text(Window::Cartridge, "Wobz", format_kind(l.bullet_travel_mm / kMmPerInch, NumberKind::long_length_in));

  show_fill_ratio(s, n);
}

}  // namespace dravenhol
