// The rules of the print commands that need no printer: which Print items are
// open, the texts of their questions and reports, the print title and
// comment prompts with what they store, and how a print-out goes on when a
// drawing step fails.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/input_box.h"
#include "printing/page_metrics.h"
#include "printing/printer_canvas.h"

namespace dravenhol {

class LanguageTexts;
class Notifier;
struct EngineState;

// The Print submenu and its items as the File menu shows them on opening.
struct PrintMenuState {
  bool submenu = false;              // grfpri
  bool data_and_diagram = false;     // grf_akt_dat
  bool travel_and_time = false;      // grf_weg_zeit
  bool load_table = false;           // lade_tab
  bool powder_table = false;         // pulv_tab
};
PrintMenuState print_menu_state(const EngineState& state);

// The main window's caption while a print-out runs (busy) and after it:
// the program title, the page being printed, and the load file in brackets.
std::string print_status_caption(const std::string& program_title, const LanguageTexts& texts,
                                 const std::string& load_file_stem, bool busy, int page);

// The printer error box's text: message 16, a line break, the number, a
// blank and the error's text.
std::string printer_error_text(const LanguageTexts& texts, int number, const std::string& text,
                               const std::string& line_break);
// The font question: messages 17, the font name, 18, a line feed and 19.
std::string printer_font_question_text(const LanguageTexts& texts, const std::string& font_name);

// The text the printer-font dialog stands in when a choice failed or gave no name.
inline constexpr const char* kFailedPrinterFontName = " ???";
// The font name the settings file may keep: a failed choice never replaces
// the last good name.
bool printer_font_name_storable(const std::string& name);

// The comment offered for the print-out: the load comment on one line, each
// line break shown as a middle dot, or the last print comment when the load
// has none.
std::string print_comment_offer(const std::string& load_comment, const std::string& print_comment);

// Asks for the print title (message 21) and keeps and writes what comes back
// (key ititle), also when the user stopped printing. Returns the input box's
// result code (kInputBoxStopPrinting: stop printing).
int ask_print_title(PrintParts state, Notifier& notifier, const ShowInputBox& show, int mode);
// Asks for the print comment; keeps and writes it trimmed (key pricomment).
int ask_print_comment(PrintParts state, Notifier& notifier, const ShowInputBox& show, int mode);

// The window's answer to a drawing step that failed other than by the
// printer, which is taken for a font problem: the font question and, on OK,
// the font dialog. The font taken, or nullopt to stop the print-out (the
// window has said what there was to say).
using FontAfterFailure = std::function<std::optional<PrinterFont>()>;

// Runs one drawing step of a print-out. A step that throws while the printer
// reports no fault asks `choose_font`; with a font the print-out goes on
// after the failed step, in that font and below what the page holds: the
// print position (x 0) and the data page's end, which the following diagram
// or table start from, go two lines below the lowest text on the page.
// False: the print-out stops (the printer failed, or no font was taken).
bool run_print_step(PrintContext& ctx, const std::function<void()>& draw, const FontAfterFailure& choose_font);

}  // namespace dravenhol
