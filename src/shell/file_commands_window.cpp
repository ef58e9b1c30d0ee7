// The File menu's file commands: loads, the design-data import, the results
// as text and picture files, and the recent-file items.
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

#include "base/recent_files.h"
#include "base/stored_text.h"
#include "components/load_commands.h"
#include "components/load_file.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "program/program_state.h"
#include "results/diagram_widget.h"
#include "results/result_files.h"
#include "results/results_window.h"
#include "shell/main_window.h"
#include "widgets/picture_file_widget.h"

namespace dravenhol {
namespace {

// The recent-file items open their stem with this extension.
constexpr std::string_view kLoadExtension = "dat";

}  // namespace

FileDialogContext MainWindow::file_dialog_context() {
  return program_file_dialog(*context_.program, notifier_, file_dialog_window);
}

LoadFileContext MainWindow::load_file_context() {
  ProgramState& p = *context_.program;
  return LoadFileContext{p.engine,
                         p.load_extras,
                         p.files,
                         notifier_,
                         p.texts,
                         powder_lookup_in(p.tables.powder_records, p.tables.powder_list),
                         p.texts.file_dialog_titles[8]};
}

QAction* MainWindow::recent_file_item(int index) const {
  return index >= 0 && index < static_cast<int>(recent_items_.size()) ? recent_items_[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

void MainWindow::add_recent_load_file(const std::string& stem) {
  ProgramState& p = *context_.program;
  add_recent_file(p.recent_load_files, stem, p.settings.recent_files_max);
  rebuild_recent_menu();
  warn_ini_write_failure(p.texts, write_recent_files("startup", p.files.settings_file, p.recent_load_files),
                         p.files.settings_file, notifier_);
}

// Item 0 stays the separator it starts as until a file was opened.
void MainWindow::rebuild_recent_menu() {
  const std::vector<std::string> captions =
      recent_menu_captions(context_.program->recent_load_files, kLoadExtension);
  for (std::size_t i = 0; i < captions.size() && i < recent_items_.size(); ++i) recent_items_[i]->setVisible(false);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    if (captions[i].empty()) continue;
    if (i == recent_items_.size()) add_recent_item(menus_.at("Datei_menu")->addAction(QString()));
    QAction* item = recent_items_[i];
    item->setSeparator(false);
    item->setText(QString::fromStdString(captions[i]));
    item->setVisible(true);
  }
}

// Every item opens its entry, item 0 too, which starts as the separator.
void MainWindow::add_recent_item(QAction* item) {
  item->setObjectName("menrecfil_array");
  const int index = static_cast<int>(recent_items_.size());
  connect(item, &QAction::triggered, this, [this, index] { open_recent_item(index); });
  recent_items_.push_back(item);
}

void MainWindow::open_recent_item(int index) {
  ProgramState& p = *context_.program;
  LoadFileContext load = load_file_context();
  if (open_recent_load_file(index, p.recent_load_files, load, services(),
                            [this](const std::string& stem) { add_recent_load_file(stem); })) {
    show_read_load();
  }
}

// The readers wrote the boxes as they went; the windows now show the whole
// load (picture button and check boxes too) and the run's results.
void MainWindow::show_read_load() {
  if (cartridge_window_) cartridge_window_->fill_from_load();
  if (charge_window_) charge_window_->fill_from_load();
  show_results();
}

// The table's selection as a text file, or the diagram as a picture; the
// File menu's text item takes the table whatever the view.
void MainWindow::save_results_file(bool table_only) {
  if (!results_window_) return;
  ProgramState& p = *context_.program;
  FileDialogContext dialog = file_dialog_context();
  if (table_only || results_window_->shows_table()) {
    const QMdiSubWindow* frame = child(Window::Results);
    // Behind a diagram no lines can be chosen: the text is the whole table of its results.
    const std::string text = results_window_->shows_table() ? results_window_->selected_table_text()
                                                            : results_window_->results_table_text();
    save_table_as_text(dialog, p.files.base_folder, text,
                       frame ? frame->windowTitle().toStdString() : p.engine.program_title);
    return;
  }
  if (const std::optional<std::string> path = choose_picture_file(dialog, p.files.base_folder)) {
    save_picture_file(*path, results_window_->diagram_image(), dialog.env);
  }
}

void MainWindow::register_file_handlers() {
  add_recent_item(menus_.at("Datei_menu")->addSeparator());
  const auto add_recent = [this](const std::string& stem) { add_recent_load_file(stem); };

  handlers_["lab_lod"] = [this, add_recent] {
    FileDialogContext dialog = file_dialog_context();
    LoadFileContext load = load_file_context();
    if (choose_and_open_load_file(dialog, load, services(), add_recent)) show_read_load();
  };
  handlers_["lab_sav"] = [this] {
    // While the additional load data are on, they are asked for before the save.
    if (context_.program->additional_load_data_on) show_primer_dialog();
    FileDialogContext dialog = file_dialog_context();
    LoadFileContext load = load_file_context();
    choose_and_save_load_file(dialog, load);
  };
  handlers_["lab_del"] = [this] {
    FileDialogContext dialog = file_dialog_context();
    LoadFileContext load = load_file_context();
    choose_and_delete_load_file(dialog, load);
  };
  handlers_["asci_print"] = [this] { save_results_file(true); };
  if (results_window_) {
    results_window_->write_file = [this] { save_results_file(false); };
    results_window_->report_outdated_results = [this] {
      report_outdated_results(*context_.engine, *context_.texts, notifier_);
    };
  }
  handlers_["lab_tfm"] = [this] {
    FileDialogContext dialog = file_dialog_context();
    LoadFileContext load = load_file_context();
    const DesignImportResult imported = choose_and_import_design_data(dialog, load);
    if (cartridge_window_) cartridge_window_->fill_from_load();
    if (!imported.press_cartridge_ok) return;
    if (cartridge_window_) cartridge_window_->press_ok();
    show_results();
  };
}

}  // namespace dravenhol
