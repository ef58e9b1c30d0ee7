/*
 * Keeps a cartridge's lengths, volumes and bullet travel consistent after an edit and writes them
 * to the cartridge window's boxes. A table gives each box its entry limits; the *_shown checks
 * test a load's values against paired inch/mm or grain/cm³ boxes before derived values are
 * displayed. update_cartridge_geometry first recomputes the length that follows from the edited
 * one under filling_controls, then the tail and intrusion volumes, the effective capacity, the
 * bullet travel and finally the fill ratio; each later step reads what the earlier ones stored.
 */
#include "engine/geometry.h"

#include <string>

#include "base/format.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "engine/engine_state.h"
#include "engine/powder_values.h"

namespace dravenhol {
namespace {

// 198.23 turns square inches times inches into grains of water; used as stored.
constexpr double kGrainsOfWaterPerCubicInch = 198.23;

// Entry limits per box name as {lower, upper}; found by linear search in cartridge_box_limits.
constexpr CartridgeBoxLimits kCartridgeBoxLimits[] = {
    {"Glenz", {0.06f, 40.0f}},      {"Glenm", {1.0f, 1016.0f}},    {"buldinch", {0.04f, 24.0f}},
    {"buldinmm", {1.0f, 609.6f}},   {"Plenz", {0.04f, 60.0f}},     {"Plenm", {1.0f, 1524.0f}},
    {"Hlenz", {0.04f, 40.0f}},      {"Hlenm", {1.0f, 1016.0f}},    {"Zkalz", {0.04f, 24.0f}},
    {"Zkalm", {1.0f, 609.6f}},      {"Llenz", {0.4f, 400.0f}},     {"Llenm", {10.0f, 10160.0f}},
    {"Wobz", {0.4f, 400.0f}},       {"Wobm", {10.0f, 10160.0f}},   {"Bwgn", {1.0f, 1543230.0f}},
    {"Bwgm", {0.06f, 100000.0f}},   {"qfqi", {0.0f, 50.26f}},      {"qfqm", {0.0f, 32429.0f}},
    {"Volfgn", {1.0f, 308646.0f}},  {"Volfml", {0.06f, 20000.0f}}, {"Veffz", {1.0f, 308646.0f}},
    {"Veffm", {0.06f, 20000.0f}},   {"sebf", {0.0f, 3.0f}},
};

// A value one of whose two boxes takes it: the inch (grain) box, or the mm
// (cm³) box at `factor` times the value.
bool taken(double value, std::string_view first, std::string_view second, double factor) {
  return pair_takes(value, cartridge_box_limits(first), cartridge_box_limits(second), factor);
}

// The lengths every derived value rests on: case, bullet, overall length and
// the seating depth that follows from them.
bool lengths_taken(const CurrentLoad& l) {
  // Each length must fit its inch box or its mm box; the seating depth is checked in inches
  // against limits from the case length, else in mm against the mm limits.
  return taken(l.case_length_in, "Hlenz", "Hlenm", kMmPerInch) &&
         taken(l.bullet_length_in, "Glenz", "Glenm", kMmPerInch) &&
         taken(l.cartridge_length_in, "Plenz", "Plenm", kMmPerInch) &&
         (number_in_range(l.seating_depth_in, seating_depth_limits(l.case_length_in, false)) ||
          number_in_range(l.seating_depth_in * kMmPerInch, seating_depth_limits(l.case_length_in * kMmPerInch, true)));
}

void write_length(Notifier& n, const char* inch_box, const char* mm_box, double inches) {
  n.set_text(Window::Cartridge, inch_box, format_kind(inches, NumberKind::length_in));
  n.set_text(Window::Cartridge, mm_box, format_kind(inches * kMmPerInch, NumberKind::length_mm));
}

bool is_boat_tail(const CurrentLoad& l) { return l.tail_checked && l.bullet_tail_type == TailType::BoatTail; }

void apply_bearing_rule(CurrentLoad& l, Notifier& n) {
  // For a checked boat tail the bearing depth leaves out the cone: seating 0.3 in with a 2.54 mm
  // cone gives 0.2 in. Every other case uses the seating depth itself.
  l.bearing_seating_depth_in =
      is_boat_tail(l) ? l.seating_depth_in - l.tail_cone_length_mm / kMmPerInch : l.seating_depth_in;
  write_length(n, "ssdz", "ssdm", l.bearing_seating_depth_in);
}

void overall_from_seating(CurrentLoad& l, Notifier& n) {
  // Case 2.0, bullet 1.2 and seating 0.3 give 2.9 in; a seating depth longer than the bullet
  // leaves only the case length.
  l.cartridge_length_in = l.bullet_length_in - l.seating_depth_in >= 0.0
                              ? l.case_length_in + l.bullet_length_in - l.seating_depth_in
                              : l.case_length_in;
  write_length(n, "Plenz", "Plenm", l.cartridge_length_in);
}

void seating_from_overall(CurrentLoad& l, Notifier& n) {
  // The inverse of overall_from_seating; the bearing depth is then rederived from the new seating
  // depth.
  l.seating_depth_in = l.case_length_in + l.bullet_length_in - l.cartridge_length_in;
  write_length(n, "Bsdz", "Bsdm", l.seating_depth_in);
  apply_bearing_rule(l, n);
}

}  // namespace

std::span<const CartridgeBoxLimits> all_cartridge_box_limits() { return kCartridgeBoxLimits; }

EntryLimits cartridge_box_limits(std::string_view box) {
  for (const CartridgeBoxLimits& b : kCartridgeBoxLimits) {
    if (b.box == box) return b.limits;
  }
  return {};
}

EntryLimits seating_depth_limits(double case_length, bool mm) {
  const float reach = mm ? 1016.0f : 40.0f;
  // From -40 in (-1016 mm) up to the case length, or up to the reach itself when the case length
  // is not positive: a 2.0 in case gives [-40, 2.0].
  return {-reach, case_length > 0.0 ? static_cast<float>(case_length) : reach};
}

bool cartridge_travel_shown(const CurrentLoad& l) {
  return lengths_taken(l) && taken(l.barrel_length_in, "Llenz", "Llenm", kMmPerInch) &&
         taken(l.bullet_travel_mm / kMmPerInch, "Wobz", "Wobm", kMmPerInch);
}

bool cartridge_volumes_shown(const CurrentLoad& l, double water_density) {
  // The negated test also turns away a NaN density before it reaches the division.
  if (!(water_density > 0.0)) return false;
  const double cm3_per_grain = 1.0 / (water_density * kGrainsPerGram);
  return lengths_taken(l) && taken(l.groove_diameter_in, "Zkalz", "Zkalm", kMmPerInch) &&
         taken(l.case_capacity_grains, "Volfgn", "Volfml", cm3_per_grain) &&
         taken(l.effective_case_capacity_grains, "Veffz", "Veffm", cm3_per_grain);
}

void show_cartridge_volumes(const CurrentLoad& l, double water_density, Notifier& n) {
  const bool shown = cartridge_volumes_shown(l, water_density);
  const auto show = [&](const char* box, double value, NumberKind kind) {
    n.set_text(Window::Cartridge, box, shown ? format_kind(value, kind) : std::string());
  };
  // With the boxes blanked the factor goes unused; 0 keeps a non-positive density out of the
  // division.
  const double cm3_per_grain = shown ? 1.0 / (water_density * kGrainsPerGram) : 0.0;
  show("Vvgn", l.bullet_intrusion_volume, NumberKind::capacity_grains);
  show("Vvgm", l.bullet_intrusion_volume * cm3_per_grain, NumberKind::capacity_cm3);
  show("Veffz", l.effective_case_capacity_grains, NumberKind::capacity_grains);
  show("Veffm", l.effective_case_capacity_grains * cm3_per_grain, NumberKind::capacity_cm3);
}

void show_bullet_travel(const CurrentLoad& l, Notifier& n) {
  const bool shown = cartridge_travel_shown(l);
  n.set_text(Window::Cartridge, "Wobm",
             shown ? format_kind(l.bullet_travel_mm, NumberKind::long_length_mm) : std::string());
  n.set_text(Window::Cartridge, "Wobz",
             shown ? format_kind(l.bullet_travel_mm / kMmPerInch, NumberKind::long_length_in) : std::string());
}

void update_cartridge_geometry(EngineState& s, int mode, Notifier& n) {
  CurrentLoad& l = s.load;
  // Covers only the length writes below; the volume and travel boxes are written after it is
  // cleared.
  s.filling_controls = true;
  // All three lengths must be positive, otherwise no length is recomputed and only the volumes and
  // travel follow.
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
        // An overall length shorter than the case is raised to it before the seating depth is
        // recomputed.
        if (l.cartridge_length_in < l.case_length_in) {
          l.cartridge_length_in = l.case_length_in;
          write_length(n, "Plenz", "Plenm", l.cartridge_length_in);
        }
        seating_from_overall(l, n);
        break;
      case kGeometryBearingDepth:
        if (l.case_length_in >= l.seating_depth_in) {
          // The inverse of the bearing rule: the cone length goes back on for a boat tail.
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
    // Frustum volume π h/3 (R² + R r + r²) with R = D/2 and r = d/2, in mm³, divided by 1000 for
    // cm³.
    const double frustum = kPi * l.tail_cone_length_mm / 3000.0 * ((D / 2) * (D / 2) + D * d / 4 + (d / 2) * (d / 2));
    l.bullet_tail_volume_cm3 = frustum;
    if (l.bullet_tail_type == TailType::BoatTail) {
      // The void beside the boat tail inside the groove diameter, in mm as
      // its box shows it (an empty box shows none: then the load's).
      const std::optional<std::string> shown = n.text(Window::Cartridge, "Zkalm");
      const double G = shown && !shown->empty() ? read_leading_number(*shown) : l.groove_diameter_in * kMmPerInch;
      // For a boat tail the volume is the groove-diameter cylinder over the cone's length less the
      // frustum; other checked tails keep the frustum itself.
      l.bullet_tail_volume_cm3 = (G / 2) * (G / 2) * l.tail_cone_length_mm * kPi / 1000.0 - frustum;
    }
    if (water != 0.0) {
      // Groove diameter squared times seating depth in grains of water, less the tail volume
      // turned into grains of 1 g/cm³ water, all divided by the water density.
      l.bullet_intrusion_volume =
          (groove_sq * kGrainsOfWaterPerCubicInch * l.seating_depth_in - l.bullet_tail_volume_cm3 * kGrainsPerGram) /
          water;
    }
  } else if (water != 0.0) {
    l.bullet_intrusion_volume = groove_sq * kGrainsOfWaterPerCubicInch * l.seating_depth_in / water;
  }
  // A water density of 0 leaves the intrusion and effective capacity as they were and writes no
  // volume box.
  if (water != 0.0) {
    // Stored as the box shows it, as the box's own change handling does.
    const double effective = l.case_capacity_grains - l.bullet_intrusion_volume;
    // Formatting and reading back keeps the stored value equal to the displayed one.
    l.effective_case_capacity_grains = read_leading_number(format_kind(effective, NumberKind::capacity_grains));
    show_cartridge_volumes(l, water, n);
  }
  // The loading density shown with the results belongs to the last run: the
  // run writes it, not an edit of the load.

  l.bullet_travel_in = l.barrel_length_in - l.case_length_in + l.seating_depth_in;
  l.bullet_travel_mm = read_leading_number(format_kind(l.bullet_travel_in * kMmPerInch, NumberKind::long_length_mm));
  show_bullet_travel(l, n);

  show_fill_ratio(s, n);
}

}  // namespace dravenhol
