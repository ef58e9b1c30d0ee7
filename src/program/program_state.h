// Everything the program keeps for its whole run, built once in main and
// passed by reference. Each value lives in one place only: the program title,
// the line break, the start-up phase and the beep switch in EngineState; the
// base folder and the data-file stems in DataFiles; the language and tip files
// in LanguageTexts; the options the settings file holds in Settings.
#pragma once

#include <string>
#include <vector>

#include "base/file_dialog_request.h"
#include "base/language.h"
#include "base/notifier.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/load_file.h"
#include "components/load_title.h"
#include "components/reference_curve.h"
#include "editors/thermochemical_values.h"
#include "engine/engine_state.h"
#include "engine/export_table.h"
#include "printing/page_metrics.h"
#include "program/settings.h"

namespace dravenhol {

struct ProgramState {
  EngineState engine;
  ComponentTables tables;
  LoadFileExtras load_extras;
  DataFiles files;
  Settings settings;
  LanguageTexts texts;

  std::string program_folder;     // the executable's own folder, without a final "/"
  std::string primer_file_stem;   // program folder + "/nameprim."
  // Newest first; one empty entry until a load file is opened.
  std::vector<std::string> recent_load_files{std::string()};
  bool tip_edit_mode = false;
  bool additional_load_data_on = false;  // primer and lot data printed and asked for
  bool results_warning_pending = false;
  bool quick_start_on = false;
  bool design_program_found = false;
  // The measured pressure curve drawn beside the computed one; it can be
  // shown only once a complete curve was read or stored.
  ReferenceCurve reference_curve;
  // The current run's diagram legend line: rebuilt by every calculation and
  // by a change of the table units, retyped by the user in between.
  std::string legend_text;
  // The menu item that draws the curve: checked by design, usable only once
  // a complete curve was read or stored.
  ReferenceCurveItem reference_curve_item{false, true};
  // Whether the burning window's thermochemical boxes passed their last range
  // checks; a new powder record requires all of them.
  ThermochemicalValidity powder_value_checks;
  // The file dialog's request block; idle between commands.
  FileDialogRequest file_dialog;
  // The last text table built, as the Excel export takes it.
  ExportTable export_table;
  // Page, title, comment and printer properties of the print-outs.
  PrintState print;
  // The unzoomed size of the child-window layout in twips, taken at start
  // once the windows show their contents at the font in use, and following
  // the contents when a language or font changes them; 0 until then.
  double layout_base_height = 0.0;
  double layout_base_width = 0.0;

  // What a print-out and the print prompts may touch.
  operator PrintParts() {
    return PrintParts{engine, print, texts, load_extras.print_comment, files.load_file_stem, files.settings_file,
                      additional_load_data_on};
  }
};

// The file checks' reports: the program's texts and title, beeping as set.
inline FileCheckEnv file_check_env(const ProgramState& p, Notifier& notifier) {
  return FileCheckEnv{notifier, p.texts, p.engine.program_title, p.engine.beep_on};
}

// A file command's use of the program's dialog request through `window`.
inline FileDialogContext program_file_dialog(ProgramState& p, Notifier& notifier, const FileDialogWindow& window) {
  return FileDialogContext{p.file_dialog, window, file_check_env(p, notifier)};
}

// A window that could not be made for lack of memory: the language's text, no icon.
inline void report_out_of_memory(const ProgramState& p, Notifier& notifier) {
  notifier.message({p.engine.program_title, p.texts.out_of_memory_text, MessageIcon::None, MessageButtons::Ok});
}

// The current run's legend line: the one kept, else built from the load.
inline std::string legend_text_of(const ProgramState& p) {
  if (!p.legend_text.empty()) return p.legend_text;
  return build_load_title_line(p.engine.load, p.engine.units.table_imperial_units, p.texts.title_oal_text).legend;
}

// The same, kept from now on.
inline const std::string& current_legend_text(ProgramState& p) {
  if (p.legend_text.empty()) p.legend_text = legend_text_of(p);
  return p.legend_text;
}

}  // namespace dravenhol
