#include "shell/startup_window.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibrary>
#include <QLockFile>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <filesystem>
#include <memory>

#include "base/ini.h"
#include "base/language_file.h"
#include "base/language_sources.h"
#include "base/program_version.h"
#include "base/stored_text.h"
#include "components/default_state.h"
#include "components/load_title.h"
#include "components/powder_table_run.h"
#include "components/transfer_file.h"
#include "engine/calculation.h"
#include "engine/charge_step.h"
#include "engine/powder_table.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "program/base_folder.h"
#include "program/exit.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "program/startup.h"
#include "program/window_placement.h"
#include "shell/main_window.h"
#include "shell/notice_dialog.h"
#include "widgets/tooltip_widget.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

fs::path to_path(const QString& text) { return fs::path(text.toStdString()); }

// The language file's way back: a file dialog and a Retry/Cancel question.
class DialogLanguageChooser : public LanguageFileChooser {
 public:
  std::string choose(const LanguageFileRequest& request) override {
    return QFileDialog::getOpenFileName(nullptr, QString::fromStdString(request.title),
                                        QString::fromStdString(request.start_path), "Language data (*.lan)")
        .toStdString();
  }
  bool retry(std::string_view title, std::string_view text) override {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Retry | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Retry;
  }
};

// What a calculation asks of the rest of the program.
class ProgramServices : public RunServices {
 public:
  ProgramServices(ProgramState& state, std::function<MainWindow*()> window) : state_(state), window_(std::move(window)) {}

  void write_transfer_file() override {
    if (MainWindow* w = window_()) {
      dravenhol::write_transfer_file(state_.engine.load, state_.engine.estimates.Vnullfps, state_.files.transfer_file,
                                     state_.texts, w->notifier());
    }
  }
  void save_settings() override;
  void build_load_title_line() override {
    const LoadTitle title = dravenhol::build_load_title_line(state_.engine.load, state_.engine.units.table_imperial_units,
                                                             state_.texts.title_oal_text);
    state_.legend_text = title.legend;
  }
  WindowPlacements placements() const;
  bool reference_curve_checked() const override { return state_.reference_curve_item.checked; }
  void show_powder_in_burning_window() override {
    if (MainWindow* w = window_()) w->show_powder_in_burning_window();
  }
  void show_failed_run(const std::string& remarks) override {
    if (MainWindow* w = window_()) w->show_failed_run(remarks);
  }
  void run_powder_table() override;
  void process_pending_events() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
  void show_table_progress(const std::string& line) override {
    if (MainWindow* w = window_()) w->show_table_progress(line);
  }
  // Timer1, the tooltip poller: no tooltip work between the steps of a run.
  void set_timer_enabled(bool enabled) override {
    MainWindow* w = window_();
    if (!w || !w->tooltips()) return;
    if (enabled) {
      w->tooltips()->start();
    } else {
      w->tooltips()->stop();
    }
  }

 private:
  ProgramState& state_;
  std::function<MainWindow*()> window_;
};

WindowGeometry geometry_of(const QWidget& w) {
  WindowGeometry g;
  const TwipsRect r = to_twips(PixelRect{w.x(), w.y(), w.width(), w.height()});
  g.rect = r;
  g.state = w.isMinimized() ? WindowState::minimized : w.isMaximized() ? WindowState::maximized : WindowState::normal;
  return g;
}

WindowPlacements ProgramServices::placements() const {
  WindowPlacements p;
  MainWindow* w = window_();
  if (!w) return p;
  p.main = geometry_of(*w);
  // Maximised, the main window is a normal one that covers the work area.
  if (w->covers_work_area()) p.main->state = WindowState::maximized;
  const std::pair<Window, std::optional<WindowGeometry> WindowPlacements::*> children[] = {
      {Window::Cartridge, &WindowPlacements::cartridge},
      {Window::Charge, &WindowPlacements::charge},
      {Window::Estimates, &WindowPlacements::estimates},
      {Window::Results, &WindowPlacements::results}};
  for (const auto& [window, member] : children) {
    if (QMdiSubWindow* sub = w->child(window)) p.*member = geometry_of(*sub);
  }
  return p;
}

// Over as many powders as the charge window's list shows.
void ProgramServices::run_powder_table() {
  MainWindow* w = window_();
  if (!w) return;
  struct Run {
    MainWindow& window;
    explicit Run(MainWindow& w) : window(w) { window.begin_powder_table_run(); }
    ~Run() { window.end_powder_table_run(); }
  } run(*w);
  dravenhol::run_powder_table(state_.engine, state_.tables.powder_records, state_.tables.powder_list.size(),
                              w->notifier(), *this, state_.texts);
}

void ProgramServices::save_settings() {
  MainWindow* w = window_();
  if (!w) return;
  const IniWriteResult result = dravenhol::save_settings(state_, placements());
  warn_ini_write_failure(state_.texts, result, state_.files.settings_file, w->notifier());
}

class ProgramRun {
 public:
  ProgramRun(QApplication& app, const StartOptions& options)
      : app_(app), options_(options), services_(state_, [this] { return window_.get(); }) {}
  int run();

 private:
  // The exit question; true when the program is to end (settings and transfer file written).
  bool ask_exit();
  void exit_program() {
    if (ask_exit()) QApplication::exit(0);
  }
  void show_about();
  void prepare_notice(NoticeDialog& notice);
  std::string text(const std::string& section, const std::string& key) const {
    return reader_ ? reader_->value(section, key) : std::string();
  }
  std::string library_version() const;

  QApplication& app_;
  const StartOptions& options_;
  ProgramState state_;
  ProgramServices services_;
  std::unique_ptr<LanguageReader> reader_;
  DialogLanguageChooser chooser_;
  std::unique_ptr<MainWindow> window_;
  std::string library_version_;
};

bool ProgramRun::ask_exit() {
  return dravenhol::exit_program(state_, services_.placements(), window_->notifier()).end_program;
}

void ProgramRun::prepare_notice(NoticeDialog& notice) {
  notice.exit_program = [this] { return ask_exit(); };
  notice.toggle_tip_edit = [this] { return state_.tip_edit_mode = !state_.tip_edit_mode; };
  notice.version_text = program_version_text();
}

void ProgramRun::show_about() {
  NoticeDialog about(NoticeSituation::About, [this](const std::string& s, const std::string& k) { return text(s, k); },
                     state_.engine.program_title, library_version_, window_.get());
  prepare_notice(about);
  about.exec();
  if (about.outcome() == NoticeDialog::Outcome::Ended) QApplication::exit(0);
}

int ProgramRun::run() {
  EngineState& engine = state_.engine;
  engine.program_title = "Dravenhol";
  state_.program_folder =
      options_.program_folder.empty() ? QCoreApplication::applicationDirPath().toStdString() : options_.program_folder;
  const fs::path program_folder(state_.program_folder);
  const fs::path documents = to_path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  const BaseFolderChoice base = choose_base_folder(documents, program_folder, program_folder);
  set_file_names(state_, base.folder.empty() ? std::string() : base_folder_text(base.folder), state_.program_folder);

  int depth = 24;
  if (QScreen* screen = QGuiApplication::primaryScreen()) depth = screen->depth();
  (void)read_startup_settings(state_.files.settings_file, depth, state_);
  set_language_file(state_.texts, read_language_file_setting(state_.files.settings_file));
  state_.texts.tip_file = startup_tip_file(state_.texts.language_file, state_.files.base_folder);

  // The companion library comes from the program's own folder only.
  QLibrary companion(QString::fromStdString((program_folder / "libtsrform32.so").string()));
  if (auto version = reinterpret_cast<const char* (*)()>(companion.resolve("GETTF_DLLVER"))) {
    library_version_ = version();
  }

  MainWindowContext context;
  context.program = &state_;
  context.engine = &engine;
  context.texts = &state_.texts;
  context.window_text = [this](const std::string& section, const std::string& key) { return text(section, key); };
  context.exit_program = [this] { exit_program(); };
  context.show_notice = [this] { show_about(); };
  context.services = &services_;
  context.language_chooser = &chooser_;
  context.language_switched = [this] { reader_ = std::make_unique<LanguageReader>(state_.texts); };
  window_ = std::make_unique<MainWindow>(context);

  const LanguageLoadResult language =
      load_language_file(state_.texts, state_.files.settings_file, engine.program_title, state_.files.base_folder,
                         window_->notifier(), chooser_);
  if (language.outcome == LanguageLoadOutcome::end_program) return 0;
  reader_ = std::make_unique<LanguageReader>(state_.texts);
  if (library_version_.empty()) {
    QMessageBox box(QMessageBox::Critical, QString(), QString::fromStdString(state_.texts.message(15)));
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
  window_->set_texts();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // By design the main window covers the work area.
    const QRect area = screen->availableGeometry();
    window_->move(area.topLeft());
    window_->resize(area.size());
    window_->restore_placement(area);
  }
  // The child windows are laid out and filled only after the notice.
  window_->hide_child_windows();
  window_->show();

  engine.startup_phase = true;
  engine.beep_on = true;
  set_startup_pressure_unit(engine.units);
  set_display_units(engine.units);

  const NoticeSituation situation =
      state_.settings.notice_accepted ? NoticeSituation::AcceptedBefore : NoticeSituation::FirstStart;
  NoticeDialog notice(situation, [this](const std::string& s, const std::string& k) { return text(s, k); },
                      engine.program_title, library_version_, window_.get());
  prepare_notice(notice);
  notice.exec();
  // Ended through the exit question: that wrote the settings and the transfer file.
  if (notice.outcome() == NoticeDialog::Outcome::Ended) return 0;
  if (notice.outcome() != NoticeDialog::Outcome::Continue) {
    if (notice.outcome() == NoticeDialog::Outcome::Refused) {
      (void)write_ini_value("startup", "accept", "0", state_.files.settings_file);
    }
    // The exterior-ballistics program no longer sees a bullet file.
    write_transfer_bullet_file("", state_.files.transfer_file, state_.texts, window_->notifier());
    return 0;
  }
  if (!state_.settings.notice_accepted) {
    state_.settings.notice_accepted = true;
    warn_ini_write_failure(state_.texts, write_ini_value("startup", "accept", "-1", state_.files.settings_file),
                           state_.files.settings_file, window_->notifier());
  }
  state_.results_warning_pending = true;
  // The window system has framed the main window by now: the frame too
  // comes inside the work area.
  window_->keep_inside_work_area();

  window_->show_toolbar(state_.settings.toolbar_on);
  read_startup_component_files(state_, window_->notifier());
  // The curve kept from the last run; the reader leaves the settings file alone during start-up.
  // The item starts unchecked: the user switches the kept curve on.
  state_.reference_curve_item.checked = false;
  (void)read_reference_curve(state_.files.settings_file, state_.reference_curve, state_.reference_curve_item, true,
                             state_.files.settings_file, state_.texts, window_->notifier());
  window_->show_reference_curve_state();
  if (ChargeWindow* charge = window_->charge_window()) charge->refresh_list();
  if (CartridgeWindow* cartridge = window_->cartridge_window()) cartridge->refresh_lists();
  window_->set_banner(QString::fromStdString(notice_banner_display_text(state_.texts)),
                      state_.settings.notice_banner_off);
  window_->apply_settings();
  // The windows take the screen font before they are laid out for it.
  window_->apply_screen_font();
  // The unzoomed layout is that of the contents as they show, at the font in
  // use: a saved size is measured so, and a base at another font would read
  // back another zoom.
  state_.layout_base_height = window_->layout_size('y');
  state_.layout_base_width = window_->layout_size('x');
  // The layout of the last run: fitted, or scaled by the saved size, then side by side.
  const StartupLayout layout =
      startup_layout(state_.settings.arrange_windows, state_.settings.fit_windows, state_.settings.layout_saved_height,
                     state_.settings.layout_saved_width, state_.layout_base_height, state_.layout_base_width);
  window_->apply_startup_layout(layout);
  TooltipSettings tooltips;
  set_default_state(engine, tooltips, window_->notifier());
  if (ChargeWindow* charge = window_->charge_window()) charge->fill_from_load();
  if (CartridgeWindow* cartridge = window_->cartridge_window()) cartridge->fill_from_load();
  window_->show_view_state();
  // The companion design program: its data file beside it or under the documents folder.
  const std::string design = QStandardPaths::findExecutable("tsrform").toStdString();
  const std::optional<std::string> design_stem =
      design.empty() ? std::nullopt
                     : locate_design_data(documents, design, QDir::currentPath().toStdString(), path_exists);
  state_.design_program_found = design_stem.has_value();
  if (design_stem) {
    state_.files.design_data_stem = *design_stem;
    warn_ini_write_failure(state_.texts, write_ini_value("startup", "tfmfil", *design_stem, state_.files.settings_file),
                           state_.files.settings_file, window_->notifier());
  } else {
    window_->hide_item("lab_tfm");
    window_->hide_item("trenn29");
  }
  write_transfer_bullet_file(state_.files.bullet_file_stem, state_.files.transfer_file, state_.texts, window_->notifier());
  // The first calculation: the cartridge window's OK ends the start-up phase,
  // the charge window's OK calculates.
  window_->notifier().show_window(Window::Cartridge);
  window_->notifier().show_window(Window::Charge);
  // The few values a first calculation needs, asked before it runs.
  if (state_.quick_start_on) window_->show_quick_start();
  CartridgeWindow* cartridge = window_->cartridge_window();
  ChargeWindow* charge = window_->charge_window();
  if (cartridge && charge) {
    cartridge->press_ok();
    charge->press_ok();
    cartridge->unlock_inputs();
  } else {
    window_->run_command("rech");
  }
  engine.startup_phase = false;
  // The load-table step starts at 2 %: a change of the step, so the first
  // result counts as stale until the user calculates.
  window_->show_charge_step(set_charge_step_percent(engine, 2.0, window_->notifier()));
  if (state_.settings.arrange_windows) {
    if (QMdiSubWindow* sub = window_->child(Window::Cartridge)) sub->move(0, 0);
  }
  window_->restore_results_state();
  if (Tooltips* tips = window_->tooltips()) tips->start();
  if (options_.started) options_.started(state_, *window_);
  return app_.exec();
}

}  // namespace

int run_program(QApplication& app, const StartOptions& options) {
  // One instance per user: a second start says so and ends.
  const QString lock_folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(lock_folder);
  QLockFile lock(lock_folder + "/dravenhol.lock");
  if (!lock.tryLock(200)) {
    QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromUtf8("Dravenhol läuft bereits!\nDravenhol is already running!"),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return 0;
  }
  ProgramRun program(app, options);
  return program.run();
}

}  // namespace dravenhol
