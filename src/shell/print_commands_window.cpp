// The print commands of the File menu: printer set-up, printer font, print
// title, and the Print submenu's print-outs of the data page followed by a
// diagram, the travel and time diagrams, the load table or the powder table.
// Each print-out runs in one PrintJob, so that every way out of it (a
// cancelled prompt, a font failure, a printer error) drops an unfinished
// document and gives the printer its chosen properties back.
#include <QFontDialog>
#include <QFontInfo>
#include <algorithm>

#include "base/ini.h"
#include "base/language.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "engine/view_modes.h"
#include "printing/data_page.h"
#include "printing/print_commands.h"
#include "printing/print_job_widget.h"
#include "printing/printed_diagram_widget.h"
#include "printing/printed_tables.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "shell/main_window.h"
#include "widgets/input_box_dialog.h"


namespace dravenhol {

namespace {

// Codes of the printer font dialog and of the printer error.
constexpr int kPrinterError = 482;
constexpr int kFontDialogCancelled = 32755;

// The caption and pointer of a running print-out, back to normal on every way out.
class PrintStatus {
 public:
  explicit PrintStatus(MainWindow& window) : window_(window) { window_.show_print_status_caption(true, 1); }
  ~PrintStatus() { window_.show_print_status_caption(false, 0); }
  PrintStatus(const PrintStatus&) = delete;
  PrintStatus& operator=(const PrintStatus&) = delete;

 private:
  MainWindow& window_;
};

}  // namespace

InputBoxAnswer MainWindow::input_box(const std::string& prompt, const std::string& title,
                                     const std::string& default_text, int mode) {
  if (input_box_hook) return input_box_hook(prompt, title, default_text, mode);
  const ProgramState& p = *context_.program;
  return show_input_box(this, prompt, title, default_text, mode, p.texts.message(83), p.settings.tip_width_twips,
                        input_font());
}

void MainWindow::show_print_status_caption(bool busy, int page) {
  const ProgramState& p = *context_.program;
  notifier_.set_busy(busy);
  setWindowTitle(QString::fromStdString(
      print_status_caption(p.engine.program_title, p.texts, p.files.load_file_stem, busy, page)));
}

void MainWindow::report_printer_error(const std::string& text, int number) {
  const ProgramState& p = *context_.program;
  notifier_.message({p.engine.program_title, printer_error_text(p.texts, number, text, p.engine.line_break),
                     MessageIcon::Exclamation, MessageButtons::Ok});
}

bool MainWindow::ask_choose_printer_font() {
  const ProgramState& p = *context_.program;
  return notifier_.message({p.engine.program_title,
                            printer_font_question_text(p.texts, p.settings.printer_font_name),
                            MessageIcon::Question, MessageButtons::OkCancel}) == MessageAnswer::Ok;
}

int MainWindow::choose_printer_font(bool ask_first) {
  ProgramState& p = *context_.program;
  Settings& s = p.settings;
  for (;;) {
    // The user who declines the question has cancelled the choice.
    const bool declined = ask_first && !ask_choose_printer_font();
    std::optional<PrinterFont> chosen;
    if (!declined) {
      PrinterFont initial;
      initial.name = s.printer_font_name;
      initial.size = s.printer_font_size;
      if (printer_font_dialog_hook) {
        chosen = printer_font_dialog_hook(initial);
      } else {
        QFont start(QString::fromStdString(initial.name));
        start.setPointSizeF(initial.size);
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, start, this, QString::fromStdString(p.engine.program_title),
                                             QFontDialog::ScalableFonts);
        if (ok) chosen = PrinterFont{f.family().toStdString(), f.pointSizeF(), false, false, false};
      }
    }
    if (!chosen) {
      if (ask_first) {
        notifier_.message({p.engine.program_title, p.texts.message(22), MessageIcon::Information,
                           MessageButtons::Ok});
        return kFontDialogCancelled;
      }
      // Cancelled from the menu: the font stays and is written again.
      chosen = PrinterFont{s.printer_font_name, s.printer_font_size, false, false, false};
    }
    if (chosen->name.empty()) {
      s.printer_font_name = kFailedPrinterFontName;
      continue;
    }
    // The printer font dialog offers 4 to 16 points.
    s.printer_font_size = std::clamp(chosen->size, 4.0, 16.0);
    s.printer_font_name = chosen->name;
    if (printer_font_name_storable(s.printer_font_name)) {
      const IniWriteResult result = write_ini_value(kConstantsSection, "pri_font_nam", s.printer_font_name,
                                                    to_platform_path(p.files.settings_file));
      warn_ini_write_failure(p.texts, result, p.files.settings_file, notifier_);
    }
    return 0;
  }
}

void MainWindow::run_print_command(const std::function<void(PrintContext&, QtPrinterCanvas&)>& content) {
  ProgramState& p = *context_.program;
  if (p.additional_load_data_on) show_primer_dialog();
  PrintJob job(*printer_, PrintRoad::after_print_dialog);
  int flags = kPrintDialogFlags;
  if (printer_->show_printer_dialog(this, flags).empty() || flags == 0) return;
  printer_->measure_page(p.settings);
  p.print.print_page_number = 1;
  // Qt takes every font name and substitutes one the system lacks; only a
  // failed earlier choice leaves a name no printer can take.
  if (!printer_font_name_storable(p.settings.printer_font_name)) {
    const int result = choose_printer_font(true);
    if (result != 0) {
      report_printer_error("", result);
      return;
    }
  }
  if (ask_print_title(p, notifier_, [this](auto&&... a) { return input_box(a...); }, kInputBoxLineWithStop) ==
      kInputBoxStopPrinting) {
    return;
  }
  if (ask_print_comment(p, notifier_, [this](auto&&... a) { return input_box(a...); }, kInputBoxLineWithStop) ==
      kInputBoxStopPrinting) {
    return;
  }
  PrintStatus status(*this);
  p.print.page_font_size = static_cast<float>(p.settings.printer_font_size);
  QtPrinterCanvas* canvas = job.canvas();
  if (!canvas) {
    if (!job.cancelled()) report_printer_error("", kPrinterError);
    return;
  }
  PrinterFont font = canvas->font();
  font.name = p.settings.printer_font_name;
  font.size = p.print.page_font_size;
  canvas->set_font(font);
  PrintContext ctx{*canvas, p, notifier_, [this](int page) { show_print_status_caption(true, page); }};

  // After a failed drawing step: the font question, then the font dialog.
  const FontAfterFailure new_font = [this, &p]() -> std::optional<PrinterFont> {
    if (!ask_choose_printer_font()) return std::nullopt;
    const int result = choose_printer_font(false);
    if (result > 0) {
      report_printer_error("", result);
      return std::nullopt;
    }
    PrinterFont chosen;
    chosen.name = p.settings.printer_font_name;
    chosen.size = p.settings.printer_font_size;
    return chosen;
  };
  bool data_page_printed = false;
  if (!run_print_step(ctx, [&] { data_page_printed = print_data_page(ctx); }, new_font)) return;
  // A printer error on the data page was the data page's to handle.
  if (!data_page_printed && canvas->fault()) return;
  notifier_.set_busy(true);
  if (!run_print_step(ctx, [&] { content(ctx, *canvas); }, new_font)) return;
  if (canvas->fault() || !job.finish()) report_printer_error("", kPrinterError);
}

void MainWindow::update_print_menu() {
  const PrintMenuState m = print_menu_state(*context_.engine);
  set_enabled("grfpri", m.submenu);
  const std::pair<const char*, bool> items[] = {{"grf_akt_dat", m.data_and_diagram},
                                                {"grf_weg_zeit", m.travel_and_time},
                                                {"lade_tab", m.load_table},
                                                {"pulv_tab", m.powder_table}};
  // An item whose print-out is not built yet stays disabled.
  for (const auto& [item, on] : items) set_enabled(item, on && has_command(item));
  hide_item("grf_akt");
  set_enabled("grf_akt", false);
}

void MainWindow::register_print_handlers() {
  ProgramState& p = *context_.program;
  // A print-out without a print dialog asks here for the file the printer writes.
  printer_->file_dialog = [this] { return file_dialog_context(); };
  handlers_["PrSetup"] = [this] {
    // Nothing is drawn: the job only gives the printer its saved properties back.
    PrintJob job(*printer_, PrintRoad::after_print_dialog);
    int flags = kPageSetupDialogFlags;
    (void)printer_->show_printer_dialog(this, flags);
  };
  handlers_["prifontsel"] = [this] { (void)choose_printer_font(false); };
  handlers_["ptitle"] = [this, &p] {
    (void)ask_print_title(p, notifier_, [this](auto&&... a) { return input_box(a...); }, kInputBoxLine);
  };
  handlers_["grf_akt_dat"] = [this, &p] {
    run_print_command([&p, this](PrintContext&, QtPrinterCanvas& canvas) {
      print_diagram(canvas, p, notifier_, 1.0f);
    });
  };
  handlers_["grf_weg_zeit"] = [this, &p] {
    run_print_command([&p, this](PrintContext&, QtPrinterCanvas& canvas) {
      // The view and the offset are the print-out's only while it draws.
      struct Restore {
        ProgramState& p;
        int view;
        ~Restore() {
          p.print.diagram_offset_x = 0.0f;
          p.engine.view.view_mode = view;
        }
      } restore{p, p.engine.view.view_mode};
      p.engine.view.view_mode = kViewPressureVelocityTravel;
      p.print.diagram_offset_x = 0.0f;
      print_diagram(canvas, p, notifier_, 0.5f);
      notifier_.set_busy(true);
      p.engine.view.view_mode = kViewPressureVelocityTime;
      p.print.diagram_offset_x = p.print.page.width * 0.5f;
      print_diagram(canvas, p, notifier_, 0.5f);
    });
  };
  handlers_["lade_tab"] = [this] {
    run_print_command([](PrintContext& ctx, QtPrinterCanvas&) { print_load_table(ctx); });
  };
  handlers_["pulv_tab"] = [this] {
    run_print_command([](PrintContext& ctx, QtPrinterCanvas&) { print_powder_table(ctx); });
  };
}

}  // namespace dravenhol
