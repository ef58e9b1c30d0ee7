// Collecting the bullets or cartridges of one calibre from a folder, and the
// one-calibre view of the cartridge list.
#include <QFileDialog>

#include "base/text_helpers.h"
#include "components/caliber_collection.h"
#include "components/component_tables.h"
#include "components/data_file_commands.h"
#include "components/record_lists.h"
#include "input/cartridge_window.h"
#include "program/program_state.h"
#include "shell/main_window.h"
#include "shell/toolbar_widget.h"

namespace dravenhol {
namespace {

constexpr int kCaliberViewButton = 19;

}  // namespace

std::optional<std::string> MainWindow::choose_folder(const std::string& prompt, const std::string& start) {
  if (choose_folder_hook) return choose_folder_hook(prompt, start);
  // The same browser on every desktop.
  const QString folder = QFileDialog::getExistingDirectory(
      this, qs(prompt), qs(start), QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdString();
}

void MainWindow::show_caliber_view_button(bool pressed) {
  ToolButtonBox* button = toolbar_->button(kCaliberViewButton);
  if (button->look() == ButtonLook::Disabled) return;
  button->set_alternate_picture(pressed);
  button->set_look(pressed ? ButtonLook::Pressed : ButtonLook::Raised);
}

// bul_collect and case_collect: the diameter, then the folder until one holds
// files of the kind, the collection, and the offer to keep it as a file.
// Declined, the collection stays on show with no file behind it: no later
// save can write it over the file it replaced.
void MainWindow::collect_caliber(ComponentKind kind) {
  ProgramState& p = *context_.program;
  const bool bullets = kind == ComponentKind::bullet;
  const double tolerance = p.settings.caliber_search_tolerance_in;
  const DiameterQuestion q = caliber_collection_question(p.texts, p.engine.program_title, kind, tolerance,
                                                              p.engine.load.groove_diameter_in);
  const std::optional<std::string> answer = ask(q.prompt, q.title, q.default_answer);
  if (!answer || trim_blanks(*answer).empty()) return;

  ComponentFileContext files{p.engine, p.tables, p.files, notifier_, p.texts};
  RecordCopyContext copy{p.engine, p.tables, p.files, p.load_extras, notifier_, p.texts};
  p.file_dialog.purpose = bullets ? file_purpose::bullet_file : file_purpose::cartridge_file;
  const SaveCollectionAs save_as = [&] { return run_data_file_command(save_component_file_as_command, kind); };
  CollectCommandResult result;
  for (;;) {
    const std::string start = bullets ? bullet_folder_start(p.files) : cartridge_folder_start(p.files);
    const std::optional<std::string> folder =
        choose_folder(bullets ? p.texts.bullet_folder_prompt_text : p.texts.caliber_folder_prompt_text, start);
    if (!folder || folder->empty()) break;
    result = bullets ? collect_bullets_command(copy, *answer, *folder, tolerance, save_as)
                     : collect_cartridges_command(files, *answer, *folder, tolerance, save_as);
    if (result.collection.status != CaliberCollectStatus::no_files) break;
  }
  if (result.collection.open_file_requested) run_data_file_command(open_component_file_command, kind);
  p.file_dialog.make_idle();
  if (cartridge_window_) {
    cartridge_window_->refresh_lists();
    // A bullet of the collection may have been taken into the load.
    if (bullets) cartridge_window_->fill_from_load();
  }
}

// case_select: the toolbar has already toggled its button's look; the check
// mark and the look then follow the view as the core leaves it (the menu
// check hook draws button 19).
void MainWindow::toggle_caliber_view_command() {
  ProgramState& p = *context_.program;
  const double tolerance = p.settings.caliber_search_tolerance_in;
  std::string answer;
  if (!p.tables.caliber_filter_on) {
    const DiameterQuestion q =
        caliber_filter_question(p.texts, p.engine.program_title, tolerance, p.engine.load.groove_diameter_in);
    answer = ask(q.prompt, q.title, q.default_answer).value_or(std::string());
  }
  ComponentFileContext files{p.engine, p.tables, p.files, notifier_, p.texts};
  toggle_caliber_view(files, answer, tolerance);
  if (cartridge_window_) cartridge_window_->refresh_lists();
}

void MainWindow::register_caliber_handlers() {
  handlers_["bul_collect"] = [this] { collect_caliber(ComponentKind::bullet); };
  handlers_["case_collect"] = [this] { collect_caliber(ComponentKind::cartridge); };
  handlers_["case_select"] = [this] { toggle_caliber_view_command(); };
}

}  // namespace dravenhol
