/*
 * Writes the transfer section in two ways. write_transfer_file sets the bullet, coefficient,
 * muzzle-velocity and sight keys on one IniWriter and commits them together, while
 * write_transfer_bullet_file sets the single bullet-file key on its own. Both report a failed
 * write through warn_ini_write_failure and return whether the write worked.
 */
#include "components/transfer_file.h"

#include <string>

#include "base/format.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "components/load_file.h"
#include "engine/current_load.h"

namespace dravenhol {

bool write_transfer_file(CurrentLoad& l, std::string_view muzzle_velocity_text,
                         const std::filesystem::path& transfer_file, const LanguageTexts& texts, Notifier& notifier) {
  IniWriter w(to_platform_path(transfer_file.string()));
  // Every plain number goes through plain_number_text in its default form; only bcica below passes
  // 7 instead.
  const auto number = [&](std::string_view k, double value) { w.set(kTransferSection, k, plain_number_text(value)); };

  w.set(kTransferSection, "btype", ini_safe_text(l.bullet_name));
  w.set(kTransferSection, "ptype", ini_safe_text(l.cartridge_name));
  number("pgewi", l.bullet_mass_grains);
  // The default is written into the load itself, which is why the load is taken by non-const
  // reference.
  if (l.bullet_drag_function.empty()) l.bullet_drag_function = "G1";
  w.set(kTransferSection, "gfunc", ini_safe_text(l.bullet_drag_function));
  w.set(kTransferSection, "bcica", plain_number_text(l.bullet_bc_icao, 7));

  set_coefficient_keys(w, kTransferSection, l.bullet_bc_table);

  w.set(kTransferSection, "vnull", ini_safe_text(muzzle_velocity_text));
  w.set(kTransferSection, "isneu", "-1");
  number("pdiam", l.bullet_diameter_in);
  number("cnlen", l.tail_cone_length_mm);
  number("cndia", l.tail_cone_small_diameter_mm);
  number("cndid", l.tail_cone_large_diameter_mm);
  number("bllen", l.bullet_length_in);
  number("twilen", l.twist_length_in);
  number("hosin", l.sight_height_in);
  // The tail type's enum value is written as a plain number.
  number("asinn", static_cast<int>(l.bullet_tail_type));
  w.set(kTransferSection, "clidst", flag_text(l.sight_distance_metric));
  number("moacli", l.sight_click_moa);

  // A single commit for all keys, so a failure gives a single warning.
  const IniWriteResult result = w.commit();
  warn_ini_write_failure(texts, result, transfer_file, notifier);
  return result.ok();
}

bool write_transfer_bullet_file(std::string_view bullet_file_stem, const std::filesystem::path& transfer_file,
                                const LanguageTexts& texts, Notifier& notifier) {
  const IniWriteResult result = write_ini_value(kTransferSection, "bfile", ini_safe_text(bullet_file_stem),
                                                to_platform_path(transfer_file.string()));
  warn_ini_write_failure(texts, result, transfer_file, notifier);
  return result.ok();
}

}  // namespace dravenhol
