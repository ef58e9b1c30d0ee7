#include "printing/print_commands.h"

#include <algorithm>
#include <exception>

#include "base/ini.h"
#include "base/language.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/load_file.h"
#include "engine/engine_state.h"
#include "engine/view_modes.h"

namespace dravenhol {

PrintMenuState print_menu_state(const EngineState& state) {
  const int view = state.view.view_mode;
  const bool load_table = view == kViewLoadTable && state.load_table_done;
  const bool powder_table = view == kViewPowderTable && state.powder_table_done;
  PrintMenuState m;
  m.submenu = state.results_valid &&
              (state.load.step_resolution != StepResolution::Coarse || load_table || powder_table);
  m.data_and_diagram = view > kViewShotTable && !state.view.optional_diagram_shown;
  m.travel_and_time = view != kViewLoadTable && view != kViewPowderTable;
  m.load_table = load_table;
  m.powder_table = powder_table;
  return m;
}

std::string print_status_caption(const std::string& program_title, const LanguageTexts& texts,
                                 const std::string& load_file_stem, bool busy, int page) {
  std::string caption = program_title;
  if (busy) {
    // fwarn16, the page, fwarn17
    caption = join_title(program_title, texts.run_remark_texts[15] + (page >= 0 ? " " : "") + std::to_string(page) +
                                            " " + texts.run_remark_texts[16]);
  }
  // A load file given up keeps only its folder and "*." as the stem.
  const std::string name = stem_file_name(load_file_stem);
  if (name.empty() || name.find('*') != std::string::npos) return caption + "   [" + texts.unnamed_load_text + "]";
  return load_window_caption(caption, load_file_stem);
}

std::string printer_error_text(const LanguageTexts& texts, int number, const std::string& text,
                               const std::string& line_break) {
  return texts.message(16) + line_break + std::to_string(number) + " " + text;
}

std::string printer_font_question_text(const LanguageTexts& texts, const std::string& font_name) {
  return texts.message(17) + font_name + texts.message(18) + "\n" + texts.message(19);
}

bool printer_font_name_storable(const std::string& name) {
  return !trim_blanks(name).empty() && name != kFailedPrinterFontName;
}

std::string print_comment_offer(const std::string& load_comment, const std::string& print_comment) {
  if (load_comment.empty()) return print_comment;
  // Every kind of line break, so that a comment from any file shows as one line.
  const std::string dot = "\u00B7";
  return replace_all(replace_all(replace_all(load_comment, "\r\n", dot), "\n", dot), "\r", dot);
}

namespace {

void write_startup_key(const PrintParts& state, Notifier& notifier, std::string_view key, const std::string& value) {
  const IniWriteResult result =
      write_ini_value(kStartupSection, key, ini_safe_text(value), to_platform_path(state.settings_file));
  warn_ini_write_failure(state.texts, result, state.settings_file, notifier);
}

}  // namespace

int ask_print_title(PrintParts state, Notifier& notifier, const ShowInputBox& show, int mode) {
  const InputBoxAnswer answer =
      show(state.texts.message(21), state.engine.program_title, state.print.print_title, mode);
  state.print.print_title = answer.text;
  write_startup_key(state, notifier, "ititle", answer.text);
  return answer.code;
}

int ask_print_comment(PrintParts state, Notifier& notifier, const ShowInputBox& show, int mode) {
  // The comment a load file brought is the one offered when the load has none.
  const std::string offer =
      print_comment_offer(state.engine.load.load_comment, state.print_comment);
  const InputBoxAnswer answer = show(state.texts.print_comment_prompt, state.engine.program_title, offer, mode);
  state.print_comment = trim_blanks(answer.text);
  write_startup_key(state, notifier, "pricomment", state.print_comment);
  return answer.code;
}

namespace {

// The failed step left its lines where they stand and the print position and
// the data page's end wherever it stopped (the end may still be the last
// print-out's): what follows goes two lines below the lowest text on the
// page, in the chosen font, as a data page printed to its end leaves them.
void resume_below_printed(PrintContext& ctx, const PrinterFont& font) {
  PrinterCanvas& c = ctx.canvas;
  c.set_font_name(font.name);
  c.set_font_size(font.size);
  const double top = std::max<double>(c.text_bottom(), ctx.state.print.page.top);
  c.current_x = 0.0;
  c.current_y = std::max(c.current_y, top + 2.0 * c.text_height());
  ctx.state.print.data_page_end_y = static_cast<float>(c.current_y);
}

}  // namespace

bool run_print_step(PrintContext& ctx, const std::function<void()>& draw, const FontAfterFailure& choose_font) {
  try {
    draw();
    return true;
  } catch (const std::exception&) {
    if (ctx.canvas.fault()) return false;
    const std::optional<PrinterFont> font = choose_font();
    if (!font) return false;
    resume_below_printed(ctx, *font);
    return true;
  }
}

}  // namespace dravenhol
