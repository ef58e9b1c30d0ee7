// The tooltips of the program's windows, the ttips switch and the tip-file
// chooser it offers when the tip file is missing.
#include <QAction>
#include <QStandardPaths>
#include <system_error>

#include "base/stored_text.h"
#include "program/program_state.h"
#include "shell/main_window.h"
#include "widgets/tooltip_widget.h"

namespace dravenhol {

// Builds the tooltip context from the program state, creates the Tooltips object and registers the
// ttips handler. The lambdas capture the state by reference, so the base time, width and title are
// read each time a tip needs them, and a settings change takes effect without rebuilding the
// context.
void MainWindow::register_tooltip_handlers() {
  ProgramState& p = *context_.program;
  TooltipContext context;
  context.texts = &p.texts;
  context.edit_mode = &p.tip_edit_mode;
  context.tips_on = [this] {
    // Tips count as on only while the ttips action exists and is checked.
    const QAction* a = action("ttips");
    return a && a->isChecked();
  };
  context.base_time_s = [&p] { return static_cast<double>(p.settings.tip_base_time_s); };
  context.width_twips = [&p] { return static_cast<double>(p.settings.tip_width_twips); };
  context.program_title = [&p] { return p.engine.program_title; };
  // Edited tips go to the user's own folder, never into a shipped file.
  context.user_folder =
      std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) / "tips";
  context.input_box = [this](const std::string& prompt, const std::string& title, const std::string& text, int mode) {
    return input_box(prompt, title, text, mode);
  };
  context.report_write = [this, &p](const IniWriteResult& result, const std::string& file) {
    warn_ini_write_failure(p.texts, result, file, notifier_);
  };
  tooltips_ = new Tooltips(std::move(context), this);

  handlers_["ttips"] = [this, &p] {
    p.settings.tooltips_on = action("ttips")->isChecked();
    std::error_code ec;
    // The error_code form of exists reports an unreadable path as missing instead of throwing, so
    // the notice and the chooser follow. This happens only when tips are switched on.
    if (p.settings.tooltips_on && !std::filesystem::exists(p.texts.tip_file, ec)) {
      notifier_.message({p.engine.program_title, p.texts.message(86) + " " + p.texts.tip_file,
                         MessageIcon::Exclamation, MessageButtons::Ok});
      FileDialogContext dialog = file_dialog_context();
      choose_tips_file(p.texts.tip_file, p.files.base_folder, p.engine.program_title, dialog);
    }
  };
}

}  // namespace dravenhol
