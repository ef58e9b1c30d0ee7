// The texts of the current language file that the core needs. Empty until a
// language file is loaded; a key the file lacks is read from the shipped files
// (base/language_sources.h), and a text found nowhere is the empty text, never
// an error.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravenhol {

class LanguageReader;

class LanguageTexts {
 public:
  virtual ~LanguageTexts() = default;

  // Message n of section "messages" (key "msg" + n): an entry of `messages`
  // when one is set, else read from language_file (or the shipped files) at
  // this call, so that an edit of the file shows in the next message without
  // a restart.
  virtual std::string message(int n) const;
  // Output label n of section "fileout" (key "txt" + n), found the same way.
  virtual std::string output(int n) const;
  // A window's text by its section and key, without the blanks at its ends,
  // read from language_file (or the shipped files) at this call; the core
  // names a box or its unit as the window shows it.
  std::string window_text(std::string_view section, std::string_view key) const;
  // Run remark k (key "fwarn" + k, 1..17).
  const std::string& run_remark(int k) const {
    static const std::string empty;
    if (k < 1 || k > static_cast<int>(run_remark_texts.size())) return empty;
    return run_remark_texts[static_cast<std::size_t>(k - 1)];
  }

  std::map<int, std::string> messages;
  std::map<int, std::string> outputs;

  // The four shipped files (targets of the language menu), the current file
  // with its tip file, the language's own name and the unit converter's table.
  std::string english_language_file;
  std::string german_language_file;
  std::string french_language_file;
  std::string russian_language_file;
  std::string language_file;
  std::string tip_file;
  std::string language_name;    // key "language" of section "language"
  std::string locale;           // key "locale" of section "language": Qt's translation ("de"); "" for English
  std::string unit_table_file;
  // The folder of the language files shipped beside the program, which a key
  // the current file lacks is read from; "" for none.
  std::string shipped_language_folder;

  // The single texts of section "fastmsg", one per key.
  // Diagram axis and quantity titles, markers and limit lines.
  std::string pressure_axis_title_text;             // fchp
  std::string velocity_axis_title_text;             // fvel
  std::string time_axis_title_text;                 // fbulttim
  std::string print_travel_axis_title_text;         // fbultrv
  std::string travel_axis_title_text;               // fptravel
  std::string time_quantity_title_text;             // ftime
  std::string bullet_energy_title_text;             // fbulegy
  std::string bullet_acceleration_title_text;       // fbulacc
  std::string gun_acceleration_title_text;          // fgunacc
  std::string gun_velocity_title_text;              // fgunrec
  std::string gun_travel_title_text;                // fgunfre
  std::string combustion_space_title_text;          // fchmvlr
  std::string bullet_base_pressure_title_text;      // fbulpres
  std::string burnt_fraction_title_text;            // fprocom
  std::string velocity_label_text;                  // fcharge4
  std::string burnout_marker_text;                  // fbout
  std::string max_pressure_line_label;              // pzul
  std::string reduced_pressure_line_label;          // pmin

  // Printed data page.
  std::string print_heading_line2_text;             // fphead2
  std::string print_heading_line3_text;             // fphead3
  std::string print_heading_line4_text;             // fphead4
  std::string print_heading_line5_text;             // fphead5
  std::string print_heading_line6_text;             // fphead6
  std::string print_powder_label_text;              // fcharge1
  std::string bullet_label_text;                    // fbullet
  std::string moly_coated_text;                     // ffriprv
  std::string primer_label_text;                    // fcharge12
  std::string load_data_heading_text;               // fcharge13
  std::string powder_lot_label_text;                // fcharge14
  std::string bullet_lot_label_text;                // fcharge15
  std::string case_maker_label_text;                // fcharge16
  std::string measured_velocity_label_text;         // fcharge17
  std::string measured_pressure_label_text;         // fcharge18

  // Criterion lines of the printed powder table.
  std::string powder_table_pmax_text;               // ftable1
  std::string mpa_to_psi_text;                      // ftable2
  std::string powder_table_pmax_end_text;           // ftable3
  std::string powder_table_loading_ratio_text;      // ftable4
  std::string powder_table_case_fill_text;          // ftable5
  std::string powder_table_both_limits_text;        // ftable6
  std::string powder_table_velocity_join_text;      // ftable7
  std::string powder_table_two_charges_text;        // ftable8
  std::string powder_table_first_charge_text;       // ftable9
  std::string powder_table_first_charge_end_text;   // ftable10
  std::string powder_table_second_charge_text;      // ftable11
  std::string powder_table_second_charge_end_text;  // ftable12
  std::string powder_table_velocity_text;           // ftable13
  std::string fps_to_mps_text;                      // ftable14
  std::string powder_table_velocity_end_text;       // ftable15
  std::string powder_table_barrel_time_heading_text;// ftable16
  std::string powder_table_barrel_time_text;        // ftable17
  std::string powder_table_time_end_text;           // ftable18
  std::string powder_table_rise_time_heading_text;  // ftable19
  std::string powder_table_rise_time_text;          // ftable20
  std::string powder_table_space_heading1_text;     // ftable21
  std::string powder_table_space_heading2_text;     // ftable22
  std::string powder_table_space_join_text;         // ftable23
  std::string psi_to_mpa_text;                      // ftable24
  std::string powder_table_note_mode3_text;         // ftable25
  std::string powder_table_note_mode8_text;         // ftable26
  std::string powder_table_note_text;               // ftable27
  std::string powder_table_note2_text;              // ftable28
  std::string powder_table_note3_text;              // ftable29
  std::string powder_table_line_end_text;           // ftable30

  // Column heads, units and row labels of the tables.
  std::string case_fill_column_head_text;           // fcharge2
  std::string charge_column_head_text;              // fcharge3
  std::string case_capacity_column_head_text;       // fcharge5
  std::string barrel_length_label_text;             // fcharge6
  std::string muzzle_velocity_column_head_text;     // fcharge7
  std::string max_pressure_column_head_text;        // fcharge8
  std::string burnt_column_head_text;               // fcharge9
  std::string muzzle_energy_column_head_text;       // fcharge10
  std::string muzzle_pressure_column_head_text;     // fcharge11
  std::string barrel_time_column_head_text;         // fbtim
  std::string percent_unit_text;                    // fproz
  std::string grams_unit_text;                      // fgramm
  std::string grains_unit_text;                     // fgrains
  std::string mps_unit_text;                        // fmps
  std::string fps_unit_text;                        // ffps
  std::string ccm_unit_text;                        // fccm
  std::string grains_water_unit_text;               // fgrh2o
  std::string mm_unit_text;                         // f_mm
  std::string inch_unit_text;                       // f_in
  std::string psi_unit_text;                        // fpsi
  std::string ms_unit_text;                         // f_ms
  std::string mpa_unit_text;                        // fmpa
  std::string nominal_charge_row_text;              // fnom

  // Printed load table.
  std::string load_table_range_text;                // fldat1
  std::string load_table_range_join_text;           // fldat2
  std::string load_table_range_end_text;            // fldat3
  std::string load_table_subheading_text;           // fldat4
  std::string step_column_head_text;                // fldat5
  std::string ba_variation_heading_text;            // fldat6
  std::string ba_variation_heading_end_text;        // fldat7
  std::string ba_plus_row_text;                     // fldat8
  std::string ba_row_end_text;                      // fldat9
  std::string ba_minus_row_text;                    // fldat10
  std::string no_velocity_row_text;                 // fldat11
  std::string load_table_print_error_text;          // fldat12
  std::string continued_text;                       // fnext
  std::string powder_table_print_error_text;        // fptprerr

  // Result text views.
  std::string charge_label_text;                    // fcharge
  std::string powder_label_text;                    // fpow
  std::string cartridge_label_text;                 // fcartrd
  std::string oal_label_text;                       // fcol
  std::string bore_course_heading_text;             // ftabpoc
  std::string diagram_caption_text;                 // fdiagr
  std::string bore_course_caption_text;             // ftable
  std::string result_outdated_message_text;         // fobsol0
  std::string result_outdated_table_text;           // fobsol1
  std::string bold_lines_menu_text;                 // flinbold
  std::string thin_lines_menu_text;                 // flinthin
  std::string title_oal_text;                       // foal
  std::string burnout_values_caption_text;          // fburn100
  std::string burn95_values_caption_text;           // fburn95

  // Case-volume calculator.
  std::string case_sketch_heading_text;             // fcomp
  std::string dimension_unit_button_text;           // fdims

  // Own file dialog and the collect commands.
  std::string file_comment_label_text;              // flfcomm1
  std::string bullet_folder_prompt_text;            // flfcomm2
  std::string caliber_folder_prompt_text;           // flfcomm3
  std::string new_file_suffix_text;                 // flfempty
  std::string sorting_text;                         // fsorting (the cartridge list while it is sorted)

  // Shell.
  std::string error_title_suffix;                   // fehlEG
  std::string out_of_memory_text;                   // outofmem
  std::string unnamed_load_text;                    // noname
  std::string notice_agree_text;                    // agreeit1
  std::string notice_off_phrase;                    // agreeit2

  // warning0..6, with a line break after warning0.
  std::string notice_banner_text;

  // The numbered texts of section "fastmsg".
  std::array<std::string, 15> charge_table_texts{};   // fcrgvar0..14, index = key number
  std::array<std::string, 31> powder_table_texts{};   // fproptab0..30, index = key number
  std::array<std::string, 36> form_misc_texts{};      // ffrmpow0..35, index = key number
  std::array<std::string, 14> file_dialog_titles{};   // flfdial1..14, index = key number - 1
  std::array<std::string, 13> file_dialog_filters{};  // flffilt1..13, index = key number - 1
  std::array<std::string, 17> run_remark_texts{};     // fwarn1..17, index = key number - 1

  // Held in the main window's section for other windows' prompts.
  std::string print_comment_prompt;                 // pricomText
  std::string charge_step_percent_prompt_text;      // fldtabinp
  std::string charge_step_weight_prompt_text;       // fldtsteps
  std::string range_to_text;                        // fldtto
  std::string charge_step_weight_prompt_end_text;   // fldtreduc

  // Messages of the own file dialog, from its section "files".
  std::string file_list_overflow_text;              // fileover
  std::string extension_only_text;                  // extonly
  std::string path_too_long_text;                   // filexceed + LF
  // The filters offered when a command names none, "All Files (*.*)" style.
  std::string all_files_filter_text;                // allfiles
  std::string text_files_filter_text;               // textfiles
};

// One single text of section "fastmsg" and where it is kept.
struct FastMessageKey {
  std::string_view key;
  std::string LanguageTexts::*text;
};

// The single keys of section "fastmsg" in reading order.
std::span<const FastMessageKey> fast_message_keys();

// Every key the loader reads from section "fastmsg": the single keys, the
// banner keys warning0..6 and the keys of the six numbered arrays.
std::vector<std::string> all_fast_message_keys();

// Reads every text of section "fastmsg" (singles, banner, arrays); a key
// found nowhere gives the empty text.
void read_fast_messages(LanguageTexts& texts, const LanguageReader& file);

std::string message_key(int n);  // "msg5"
std::string output_key(int n);   // "txt114"

inline std::string get_message_text(const LanguageTexts& texts, int n) { return texts.message(n); }
inline std::string get_output_text(const LanguageTexts& texts, int n) { return texts.output(n); }

}  // namespace dravenhol
