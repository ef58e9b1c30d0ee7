/*
 * Fills the "fastmsg" texts of a LanguageTexts from one LanguageReader and lists the keys that
 * loader reads. Single keys are paired with a pointer to the field they fill; numbered keys are
 * grouped into arrays whose size comes from the std::array fields themselves. read_fast_messages
 * and all_fast_message_keys both walk the same tables in the same order: single keys, then the
 * banner keys, then the arrays. message and output use an entry set in the maps when there is one,
 * and otherwise read the file again on every call.
 */
#include "base/language.h"

#include <array>

#include "base/language_sources.h"
#include "base/text_helpers.h"

namespace dravenhol {
namespace {

// The section name passed to every read in read_fast_messages, so all single, banner and array
// keys come from this one section.
constexpr std::string_view kFastMessages = "fastmsg";

// Each entry ties a key to the LanguageTexts member it fills, written through `texts.*k.text`. The
// order listed here is the order in which keys are read and the order in which
// all_fast_message_keys returns them.
constexpr std::array<FastMessageKey, 126> kFastMessageKeys = {{
      // Diagram axis and quantity titles, markers and limit lines.
      {"fchp", &LanguageTexts::pressure_axis_title_text},
      {"fvel", &LanguageTexts::velocity_axis_title_text},
      {"fbulttim", &LanguageTexts::time_axis_title_text},
      {"fbultrv", &LanguageTexts::print_travel_axis_title_text},
      {"fptravel", &LanguageTexts::travel_axis_title_text},
      {"ftime", &LanguageTexts::time_quantity_title_text},
      {"fbulegy", &LanguageTexts::bullet_energy_title_text},
      {"fbulacc", &LanguageTexts::bullet_acceleration_title_text},
      {"fgunacc", &LanguageTexts::gun_acceleration_title_text},
      {"fgunrec", &LanguageTexts::gun_velocity_title_text},
      {"fgunfre", &LanguageTexts::gun_travel_title_text},
      {"fchmvlr", &LanguageTexts::combustion_space_title_text},
      {"fbulpres", &LanguageTexts::bullet_base_pressure_title_text},
      {"fprocom", &LanguageTexts::burnt_fraction_title_text},
      {"fcharge4", &LanguageTexts::velocity_label_text},
      {"fbout", &LanguageTexts::burnout_marker_text},
      {"pzul", &LanguageTexts::max_pressure_line_label},
      {"pmin", &LanguageTexts::reduced_pressure_line_label},
      // Printed data page.
      {"fphead2", &LanguageTexts::print_heading_line2_text},
      {"fphead3", &LanguageTexts::print_heading_line3_text},
      {"fphead4", &LanguageTexts::print_heading_line4_text},
      {"fphead5", &LanguageTexts::print_heading_line5_text},
      {"fphead6", &LanguageTexts::print_heading_line6_text},
      {"fcharge1", &LanguageTexts::print_powder_label_text},
      {"fbullet", &LanguageTexts::bullet_label_text},
      {"ffriprv", &LanguageTexts::moly_coated_text},
      {"fcharge12", &LanguageTexts::primer_label_text},
      {"fcharge13", &LanguageTexts::load_data_heading_text},
      {"fcharge14", &LanguageTexts::powder_lot_label_text},
      {"fcharge15", &LanguageTexts::bullet_lot_label_text},
      {"fcharge16", &LanguageTexts::case_maker_label_text},
      {"fcharge17", &LanguageTexts::measured_velocity_label_text},
      {"fcharge18", &LanguageTexts::measured_pressure_label_text},
      // Criterion lines of the printed powder table.
      {"ftable1", &LanguageTexts::powder_table_pmax_text},
      {"ftable2", &LanguageTexts::mpa_to_psi_text},
      {"ftable3", &LanguageTexts::powder_table_pmax_end_text},
      {"ftable4", &LanguageTexts::powder_table_loading_ratio_text},
      {"ftable5", &LanguageTexts::powder_table_case_fill_text},
      {"ftable6", &LanguageTexts::powder_table_both_limits_text},
      {"ftable7", &LanguageTexts::powder_table_velocity_join_text},
      {"ftable8", &LanguageTexts::powder_table_two_charges_text},
      {"ftable9", &LanguageTexts::powder_table_first_charge_text},
      {"ftable10", &LanguageTexts::powder_table_first_charge_end_text},
      {"ftable11", &LanguageTexts::powder_table_second_charge_text},
      {"ftable12", &LanguageTexts::powder_table_second_charge_end_text},
      {"ftable13", &LanguageTexts::powder_table_velocity_text},
      {"ftable14", &LanguageTexts::fps_to_mps_text},
      {"ftable15", &LanguageTexts::powder_table_velocity_end_text},
      {"ftable16", &LanguageTexts::powder_table_barrel_time_heading_text},
      {"ftable17", &LanguageTexts::powder_table_barrel_time_text},
      {"ftable18", &LanguageTexts::powder_table_time_end_text},
      {"ftable19", &LanguageTexts::powder_table_rise_time_heading_text},
      {"ftable20", &LanguageTexts::powder_table_rise_time_text},
      {"ftable21", &LanguageTexts::powder_table_space_heading1_text},
      {"ftable22", &LanguageTexts::powder_table_space_heading2_text},
      {"ftable23", &LanguageTexts::powder_table_space_join_text},
      {"ftable24", &LanguageTexts::psi_to_mpa_text},
      {"ftable25", &LanguageTexts::powder_table_note_mode3_text},
      {"ftable26", &LanguageTexts::powder_table_note_mode8_text},
      {"ftable27", &LanguageTexts::powder_table_note_text},
      {"ftable28", &LanguageTexts::powder_table_note2_text},
      {"ftable29", &LanguageTexts::powder_table_note3_text},
      {"ftable30", &LanguageTexts::powder_table_line_end_text},
      // Column heads, units and row labels of the tables.
      {"fcharge2", &LanguageTexts::case_fill_column_head_text},
      {"fcharge3", &LanguageTexts::charge_column_head_text},
      {"fcharge5", &LanguageTexts::case_capacity_column_head_text},
      {"fcharge6", &LanguageTexts::barrel_length_label_text},
      {"fcharge7", &LanguageTexts::muzzle_velocity_column_head_text},
      {"fcharge8", &LanguageTexts::max_pressure_column_head_text},
      {"fcharge9", &LanguageTexts::burnt_column_head_text},
      {"fcharge10", &LanguageTexts::muzzle_energy_column_head_text},
      {"fcharge11", &LanguageTexts::muzzle_pressure_column_head_text},
      {"fbtim", &LanguageTexts::barrel_time_column_head_text},
      {"fproz", &LanguageTexts::percent_unit_text},
      {"fgramm", &LanguageTexts::grams_unit_text},
      {"fgrains", &LanguageTexts::grains_unit_text},
      {"fmps", &LanguageTexts::mps_unit_text},
      {"ffps", &LanguageTexts::fps_unit_text},
      {"fccm", &LanguageTexts::ccm_unit_text},
      {"fgrh2o", &LanguageTexts::grains_water_unit_text},
      {"f_mm", &LanguageTexts::mm_unit_text},
      {"f_in", &LanguageTexts::inch_unit_text},
      {"fpsi", &LanguageTexts::psi_unit_text},
      {"f_ms", &LanguageTexts::ms_unit_text},
      {"fmpa", &LanguageTexts::mpa_unit_text},
      {"fnom", &LanguageTexts::nominal_charge_row_text},
      // Printed load table.
      {"fldat1", &LanguageTexts::load_table_range_text},
      {"fldat2", &LanguageTexts::load_table_range_join_text},
      {"fldat3", &LanguageTexts::load_table_range_end_text},
      {"fldat4", &LanguageTexts::load_table_subheading_text},
      {"fldat5", &LanguageTexts::step_column_head_text},
      {"fldat6", &LanguageTexts::ba_variation_heading_text},
      {"fldat7", &LanguageTexts::ba_variation_heading_end_text},
      {"fldat8", &LanguageTexts::ba_plus_row_text},
      {"fldat9", &LanguageTexts::ba_row_end_text},
      {"fldat10", &LanguageTexts::ba_minus_row_text},
      {"fldat11", &LanguageTexts::no_velocity_row_text},
      {"fldat12", &LanguageTexts::load_table_print_error_text},
      {"fnext", &LanguageTexts::continued_text},
      {"fptprerr", &LanguageTexts::powder_table_print_error_text},
      // Result text views.
      {"fcharge", &LanguageTexts::charge_label_text},
      {"fpow", &LanguageTexts::powder_label_text},
      {"fcartrd", &LanguageTexts::cartridge_label_text},
      {"fcol", &LanguageTexts::oal_label_text},
      {"ftabpoc", &LanguageTexts::bore_course_heading_text},
      {"fdiagr", &LanguageTexts::diagram_caption_text},
      {"ftable", &LanguageTexts::bore_course_caption_text},
      {"fobsol0", &LanguageTexts::result_outdated_message_text},
      {"fobsol1", &LanguageTexts::result_outdated_table_text},
      {"flinbold", &LanguageTexts::bold_lines_menu_text},
      {"flinthin", &LanguageTexts::thin_lines_menu_text},
      {"foal", &LanguageTexts::title_oal_text},
      {"fburn100", &LanguageTexts::burnout_values_caption_text},
      {"fburn95", &LanguageTexts::burn95_values_caption_text},
      // Case-volume calculator.
      {"fcomp", &LanguageTexts::case_sketch_heading_text},
      {"fdims", &LanguageTexts::dimension_unit_button_text},
      // Own file dialog and the collect commands.
      {"flfcomm1", &LanguageTexts::file_comment_label_text},
      {"flfcomm2", &LanguageTexts::bullet_folder_prompt_text},
      {"flfcomm3", &LanguageTexts::caliber_folder_prompt_text},
      {"flfempty", &LanguageTexts::new_file_suffix_text},
      {"fsorting", &LanguageTexts::sorting_text},
      // Shell.
      {"fehlEG", &LanguageTexts::error_title_suffix},
      {"outofmem", &LanguageTexts::out_of_memory_text},
      {"noname", &LanguageTexts::unnamed_load_text},
      {"agreeit1", &LanguageTexts::notice_agree_text},
      {"agreeit2", &LanguageTexts::notice_off_phrase},
}};

// A numbered array of section "fastmsg": keys prefix + first .. prefix + first + size - 1.
struct FastMessageArray {
  // Key stem; the number is appended with no padding.
  std::string_view prefix;
  // Number of the key stored at index 0: 0 for arrays indexed by key number, 1 for arrays whose
  // index is key number minus one.
  int first_key;
  // Returns a span over the std::array inside the given object. One function therefore serves both
  // to write a loaded file's texts into place and to count entries on a default object.
  std::span<std::string> (*entries)(LanguageTexts&);
};

// Worked example: "flfdial" with first_key 1 over 14 titles gives keys flfdial1..flfdial14 at
// indices 0..13. "fcrgvar" with first_key 0 gives fcrgvar0..fcrgvar14 at indices 0..14. The six
// arrays hold 15+31+36+14+13+17 = 126 keys.
constexpr std::array<FastMessageArray, 6> kFastMessageArrays = {{
    {"fcrgvar", 0, [](LanguageTexts& t) { return std::span<std::string>(t.charge_table_texts); }},
    {"fproptab", 0, [](LanguageTexts& t) { return std::span<std::string>(t.powder_table_texts); }},
    {"ffrmpow", 0, [](LanguageTexts& t) { return std::span<std::string>(t.form_misc_texts); }},
    {"flfdial", 1, [](LanguageTexts& t) { return std::span<std::string>(t.file_dialog_titles); }},
    {"flffilt", 1, [](LanguageTexts& t) { return std::span<std::string>(t.file_dialog_filters); }},
    {"fwarn", 1, [](LanguageTexts& t) { return std::span<std::string>(t.run_remark_texts); }},
}};

// Banner keys are numbered from 0, so this count covers warning0 through warning6.
constexpr int kBannerKeys = 7;  // warning0..warning6

// Plain decimal suffix, so numbered("fwarn", 3) is "fwarn3" and numbered("fproptab", 30) is
// "fproptab30".
std::string numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

// An entry in `messages` wins. Without one, nothing is cached: each call reads key "msg" + n from
// section "messages" anew, so n = 5 reads "msg5".
std::string LanguageTexts::message(int n) const {
  const auto it = messages.find(n);
  if (it != messages.end()) return it->second;
  return read_language_text(*this, "messages", message_key(n));
}

// Same lookup as message, but using the `outputs` map, section "fileout" and keys "txt" + n.
std::string LanguageTexts::output(int n) const {
  const auto it = outputs.find(n);
  if (it != outputs.end()) return it->second;
  return read_language_text(*this, "fileout", output_key(n));
}

// Only the blanks at both ends are removed; inner spacing is kept as the file has it.
std::string LanguageTexts::window_text(std::string_view section, std::string_view key) const {
  return trim_blanks(read_language_text(*this, section, key));
}

// Exposes the fixed table itself as a read-only view, in reading order.
std::span<const FastMessageKey> fast_message_keys() { return kFastMessageKeys; }

// Builds 126 single keys, then 7 banner keys, then 126 array keys, for 259 in all.
std::vector<std::string> all_fast_message_keys() {
  std::vector<std::string> keys;
  for (const FastMessageKey& k : kFastMessageKeys) keys.emplace_back(k.key);
  for (int i = 0; i < kBannerKeys; ++i) keys.push_back(numbered("warning", i));
  // A default object is used only for array sizes, which are fixed by the std::array types, so no
  // file is needed.
  LanguageTexts sizes;
  for (const FastMessageArray& a : kFastMessageArrays) {
    // Narrowed to int so it can be added to first_key, which is an int.
    const int count = static_cast<int>(a.entries(sizes).size());
    for (int i = 0; i < count; ++i) keys.push_back(numbered(a.prefix, a.first_key + i));
  }
  return keys;
}

// Each value is assigned rather than appended, so a repeated load replaces the old texts; a key
// found nowhere leaves the field empty.
void read_fast_messages(LanguageTexts& texts, const LanguageReader& file) {
  for (const FastMessageKey& k : kFastMessageKeys) texts.*k.text = file.value(kFastMessages, k.key);

  // The banner is built by appending, so it must be cleared first; otherwise loading a second
  // language would add the new banner after the old one.
  texts.notice_banner_text.clear();
  for (int i = 0; i < kBannerKeys; ++i) {
    texts.notice_banner_text += file.value(kFastMessages, numbered("warning", i));
    // The only line break in the banner follows warning0. warning1 through warning6 are joined
    // directly, with nothing between them.
    if (i == 0) texts.notice_banner_text += "\r\n";
  }

  for (const FastMessageArray& a : kFastMessageArrays) {
    // The span points into `texts`, so the assignments below write straight into its arrays.
    const std::span<std::string> entries = a.entries(texts);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Index i reads key first_key + i. For the run remarks, index 0 therefore holds "fwarn1",
      // which run_remark(1) returns.
      entries[i] = file.value(kFastMessages, numbered(a.prefix, a.first_key + static_cast<int>(i)));
    }
  }
}

// Used by message for its fallback read, for example message_key(5) is "msg5"; output_key builds
// "txt" keys the same way for output.
std::string message_key(int n) { return numbered("msg", n); }
std::string output_key(int n) { return numbered("txt", n); }

}  // namespace dravenhol
