#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/format.h"
#include "base/ini.h"
#include "base/language.h"
#include "base/language_file.h"
#include "base/results_flag.h"
#include "base/stored_text.h"
#include "base/window_texts.h"
#include "components/load_title.h"
#include "components/record_lists.h"
#include "engine/calculation.h"
#include "engine/charge_step.h"
#include "engine/engine_state.h"
#include "engine/evaluation.h"
#include "engine/goal_seek.h"
#include "engine/load_table.h"
#include "engine/powder_values.h"
#include "engine/results_load.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "printing/print_job_widget.h"
#include "printing/window_print_widget.h"
#include "program/display_units.h"
#include "program/menu_tree.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "program/window_placement.h"
#include "results/estimates_widget.h"
#include "results/powder_table_setup_dialog.h"
#include "results/results_window.h"
#include "shell/toolbar_widget.h"
#include "widgets/file_dialog_window.h"
#include "widgets/notifier_widget.h"
#include "widgets/qt_translation_widget.h"

namespace dravenhol {
namespace {

// A child window that lives for the whole run: no close box; only a window
// whose size the user may change can be maximised inside the main window.
QMdiSubWindow* add_child(QMdiArea* mdi, QWidget* inner, const char* name, bool fixed_size) {
  inner->setObjectName(name);
  QMdiSubWindow* sub = mdi->addSubWindow(inner, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowMinimizeButtonHint);
  sub->setObjectName(QString(name) + "_frame");
  sub->setOption(QMdiSubWindow::RubberBandResize, false);
  sub->setWindowFlag(Qt::WindowMaximizeButtonHint, !fixed_size);
  return sub;
}

// The smallest font the fixed windows are given on a small screen, in points.
constexpr double kLeastContentPoints = 5.0;

// A disabled window takes no keys: while a powder table runs, Escape in it is
// caught on its way.
class EscapeFilter : public QObject {
 public:
  EscapeFilter(QWidget* window, std::function<void()> on_escape)
      : QObject(window), window_(window), on_escape_(std::move(on_escape)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A message box of its own keeps its Escape.
    if (!widget || widget->window() != window_) return false;
    on_escape_();
    return true;
  }

 private:
  QWidget* window_;
  std::function<void()> on_escape_;
};

const char* const kBandItems[] = {"ldba3", "ldba5", "ldba10", "ldba15"};

const std::map<std::string, int> kViewCommands = {
    {"pp_tab", kViewPowderTable}, {"ld_tab", kViewLoadTable},       {"nodia", kViewShotTable},
    {"weg_press", kViewPressureTravel}, {"weg_vel", kViewVelocityTravel}, {"weg_press_vel", kViewPressureVelocityTravel},
    {"Zeit_press", kViewPressureTime},  {"zeit_vel", kViewVelocityTime},  {"Zeit_press_vel", kViewPressureVelocityTime},
};

}  // namespace

MainWindow::MainWindow(MainWindowContext context) : context_(std::move(context)), notifier_(this) {
  setObjectName("Form1");
  top_ = new QWidget(this);
  toolbar_ = new ToolbarWidget(top_);
  toolbar_->run_command = [this](const char* command) { run_command(command); };
  banner_ = new QLabel(top_);
  banner_->setObjectName("Picture1");
  banner_->setWordWrap(true);
  banner_->setTextFormat(Qt::PlainText);
  banner_->setAutoFillBackground(true);
  banner_->setMargin(3);
  QPalette yellow = banner_->palette();
  yellow.setColor(QPalette::Window, QColor(255, 255, 0));
  yellow.setColor(QPalette::WindowText, Qt::black);
  banner_->setPalette(yellow);
  QFont bold = banner_->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 0.9);
  banner_->setFont(bold);
  mdi_ = new QMdiArea(top_);
  mdi_->setBackground(QColor(0xC0, 0xC0, 0xC0));
  // A maximised results window stays the only maximised one when another window comes forward.
  mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  top_->installEventFilter(this);
  setCentralWidget(top_);
  fit_banner();

  if (context_.program) printer_ = std::make_unique<ProgramPrinter>(context_.program->print);
  notifier_.on_results_valid = [this](bool valid) { on_results_valid(valid); };
  notifier_.on_menu_checked = [this](std::string_view item, bool checked) {
    set_checked(std::string(item), checked);
    if (item == "case_select") show_caliber_view_button(checked);
  };
  build_menus();
  build_children();
  wire_input_windows();
  if (context_.program) {
    // The dialog takes the screen font the input windows show.
    file_dialog_window = make_file_dialog_window(this, *context_.program, notifier_,
                                                 [this] { return input_font(); });
  }
  register_handlers();
  set_texts();
  // Texts from files are shown as they stand, never as rich text.
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMdiSubWindow* MainWindow::child(Window window) const {
  auto it = children_.find(window);
  return it == children_.end() ? nullptr : it->second;
}

void MainWindow::build_menus() {
  std::function<void(QMenu*, const std::vector<MenuItem>&)> fill = [&](QMenu* parent, const std::vector<MenuItem>& items) {
    for (const MenuItem& m : items) {
      const std::string name(m.name);
      if (m.separator) {
        QAction* separator = parent->addSeparator();
        separator->setObjectName(qs(name));
        actions_[name] = separator;
        continue;
      }
      if (!m.children.empty()) {
        QMenu* sub = parent->addMenu(QString());
        sub->setObjectName(qs(name));
        sub->menuAction()->setObjectName(qs(name));
        menus_[name] = sub;
        actions_[name] = sub->menuAction();
        fill(sub, m.children);
        continue;
      }
      QAction* a = parent->addAction(QString());
      a->setObjectName(qs(name));
      a->setCheckable(m.checkable);
      if (!m.shortcut.empty()) a->setShortcut(QKeySequence(QString::fromLatin1(m.shortcut.data(), static_cast<qsizetype>(m.shortcut.size()))));
      connect(a, &QAction::triggered, this, [this, name] { run_command(name); });
      actions_[name] = a;
    }
  };
  for (const MenuItem& top : main_menu_tree()) {
    QMenu* menu = menuBar()->addMenu(QString());
    const std::string name(top.name);
    menu->setObjectName(qs(name));
    menu->menuAction()->setObjectName(qs(name));
    menus_[name] = menu;
    actions_[name] = menu->menuAction();
    fill(menu, top.children);
  }
  connect(menus_["Datei_menu"], &QMenu::aboutToShow, this, &MainWindow::update_file_menu);
  connect(menus_["options"], &QMenu::aboutToShow, this, &MainWindow::update_extras_menu);
  connect(menus_["fenst"], &QMenu::aboutToShow, this, &MainWindow::update_window_menu);
  // The view menu leaves the free diagram; the next drawing is the standard one.
  connect(menus_["graf_open"], &QMenu::aboutToShow, this, [this] {
    if (context_.engine) context_.engine->view.optional_diagram_shown = false;
  });
  if (QAction* heading = action("zentral")) heading->setEnabled(false);
  // Shift+F12: side by side, moved up by the banner's height.
  auto* lifted = new QAction(this);
  lifted->setShortcut(QKeySequence("Shift+F12"));
  connect(lifted, &QAction::triggered, this, [this] {
    set_window_layout(3);
    leave_fit();
  });
  addAction(lifted);
}

void MainWindow::build_children() {
  QWidget* cartridge = nullptr;
  if (context_.program && context_.services) {
    cartridge_window_ = new CartridgeWindow(*context_.program, notifier_, *context_.services);
    cartridge = cartridge_window_;
  } else {
    cartridge = new QLabel;
  }
  QWidget* charge = nullptr;
  if (context_.program && context_.services) {
    charge_window_ = new ChargeWindow(*context_.program, notifier_, *context_.services);
    charge = charge_window_;
  } else {
    charge = new QLabel;
  }
  estimates_ = new EstimatesPanel(context_.window_text);
  results_placeholder_ = new QLabel;
  results_placeholder_->setAlignment(Qt::AlignCenter);
  results_placeholder_->setTextFormat(Qt::PlainText);
  QWidget* results = results_placeholder_;
  if (context_.program) {
    results_window_ = new ResultsWindow(*context_.program, notifier_);
    results_window_->calculate = [this] { calculate_from_results(); };
    results_window_->seek_goal = [this](double value, int kind) {
      run_goal_seek(*context_.engine, value, kind, notifier_, services(), *context_.texts);
      show_results();
    };
    results_window_->switch_view = [this](int view) { switch_view(view); };
    results_window_->show_charge_window = [this] {
      if (QMdiSubWindow* sub = child(Window::Charge)) {
        sub->showNormal();
        sub->raise();
        mdi_->setActiveSubWindow(sub);
      }
    };
    // The diagram after the printer dialog; a table straight to the printer.
    results_window_->print_picture = [this](const QImage& picture) {
      int flags = kPrintDialogFlags;
      if (printer_->show_printer_dialog(results_window_, flags).empty() || flags == 0) return;
      if (!print_picture(*printer_, picture, PrintRoad::after_print_dialog)) {
        report_printer_error("", kPrinterFaultNumber);
      }
    };
    results_window_->print_table = [this](const QPlainTextEdit& table) { (void)print_control_text(*printer_, table); };
    results = results_window_;
    delete results_placeholder_;
    results_placeholder_ = nullptr;
  }
  children_[Window::Cartridge] = add_child(mdi_, cartridge, "Form3", true);
  children_[Window::Charge] = add_child(mdi_, charge, "Form4", true);
  children_[Window::Estimates] = add_child(mdi_, estimates_, "Form5", true);
  children_[Window::Results] = add_child(mdi_, results, "Form7", false);
  // The results window has neither a close nor a minimise command.
  children_[Window::Results]->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  notifier_.register_window(Window::Main, this);
  notifier_.register_window(Window::Cartridge, cartridge);
  notifier_.register_window(Window::Charge, charge);
  notifier_.register_window(Window::Estimates, estimates_);
  notifier_.register_window(Window::Results, results);
  fit_child_windows_to_contents();
  children_[Window::Results]->resize(420, children_[Window::Estimates]->height());
  // A window moved or sized by hand ends the fit; a size given to the results window is kept.
  for (const auto& [w, sub] : children_) sub->installEventFilter(this);
  // The design places: side by side.
  set_window_layout(1);
}

// The child windows reach the main window through these hooks.
void MainWindow::wire_input_windows() {
  const auto focus_results = [this] {
    if (QMdiSubWindow* sub = child(Window::Results)) {
      sub->show();
      sub->raise();
    }
  };
  const WindowKeyHooks keys = child_window_keys();
  // Ctrl+Alt+C copies a window's picture; Ctrl+Alt+P prints it on the
  // printer as the last printer dialog left it.
  print_keys_ = new PrintHotkeys(this);
  if (printer_) {
    print_keys_->print_picture = [this](const QImage& picture) {
      if (!print_picture(*printer_, picture, PrintRoad::without_dialog)) report_printer_error("", kPrinterFaultNumber);
    };
  }
  estimates_->window_keys() = keys;
  estimates_->focus_results_window = focus_results;
  estimates_->focus_charge_window = [this] {
    if (QMdiSubWindow* sub = child(Window::Charge)) mdi_->setActiveSubWindow(sub);
  };
  estimates_->stop_powder_table = [this] { stop_powder_table(); };
  if (results_window_) {
    results_window_->window_keys() = keys;
    results_window_->focus_estimates_window = [this] {
      if (QMdiSubWindow* sub = child(Window::Estimates)) mdi_->setActiveSubWindow(sub);
    };
  }
  if (context_.program) {
    // The notice shows full-size once after it was accepted, in English only.
    estimates_->take_pending_notice = [this] {
      ProgramState& p = *context_.program;
      if (!p.results_warning_pending) return QString();
      p.results_warning_pending = false;
      if (p.texts.language_name != "english") return QString();
      return QString::fromStdString(p.texts.notice_banner_text);
    };
  }
  if (cartridge_window_) {
    cartridge_window_->window_keys() = keys;
    cartridge_window_->hide_notice_banner = [this] { set_banner(banner_->text(), true); };
  }
  if (charge_window_) {
    charge_window_->window_keys() = keys;
    charge_window_->focus_results_window = focus_results;
  }
}

// The keys every child window shares act the same in each.
WindowKeyHooks MainWindow::child_window_keys() {
  WindowKeyHooks keys;
  keys.focus_main_window = [this] {
    activateWindow();
    mdi_->setFocus(Qt::OtherFocusReason);
  };
  keys.exit_program = [this] { exit_program(); };
  keys.set_window_layout = [this](int layout) {
    set_window_layout(layout);
    if (layout != 1) leave_fit();
  };
  keys.additional_load_data = [this] { show_additional_load_data(); };
  return keys;
}

// Ctrl+O in a child window: the additional load data switched on and their
// dialog shown, as the menu item does. While that dialog is not built the
// item is disabled, and the key does what a disabled item does: nothing.
void MainWindow::show_additional_load_data() {
  QAction* item = action("addinfo");
  if (!item || !item->isEnabled() || !has_command("addinfo")) return;
  item->setChecked(true);
  if (context_.program) context_.program->additional_load_data_on = true;
  run_command("addinfo");
}

void MainWindow::set_texts() {
  const auto text = [this](const char* section, const std::string& key) {
    return context_.window_text ? qs(context_.window_text(section, key)) : QString();
  };
  setWindowTitle(context_.engine ? qs(context_.engine->program_title) : QString("Dravenhol"));
  // Qt's own texts (message box buttons, the print and font dialogs) follow the language file.
  use_qt_translation(context_.texts ? context_.texts->locale : std::string());
  std::function<void(const std::vector<MenuItem>&)> apply = [&](const std::vector<MenuItem>& items) {
    for (const MenuItem& m : items) {
      if (m.separator) continue;
      const std::string name(m.name);
      QAction* a = action(name);
      if (!a) continue;
      if (!m.fixed_caption.empty()) {
        a->setText(QString::fromLatin1(m.fixed_caption.data(), static_cast<qsizetype>(m.fixed_caption.size())));
      } else {
        // Two items read their caption under another key.
        const std::string key = name == "prifontsel" ? "Prfont" : name == "russisch" ? "russian" : name;
        a->setText(text("frmMAIN", key));
      }
      apply(m.children);
    }
  };
  apply(main_menu_tree());
  const auto caption = [&](Window w, const char* section, const char* key) {
    if (QMdiSubWindow* sub = child(w)) {
      sub->setWindowTitle(qs(join_title(windowTitle().toStdString(), text(section, key).toStdString())));
    }
  };
  caption(Window::Cartridge, "form3", "form3");
  caption(Window::Charge, "form4", "form4");
  caption(Window::Estimates, "form5", "Form5");
  caption(Window::Results, "form7", "form7");
  estimates_->set_texts();
  if (charge_window_) charge_window_->set_texts();
  if (cartridge_window_) cartridge_window_->set_texts();
  if (results_window_) results_window_->set_texts();
  fit_child_windows_to_contents();
}

void MainWindow::set_banner(const QString& text, bool off) {
  banner_->setText(text);
  banner_->setVisible(!off && !text.isEmpty());
  place_areas();
}

void MainWindow::show_toolbar(bool on) {
  set_checked("symbonoff", on);
  toolbar_->setVisible(on);
  if (on) {
    toolbar_->layout_buttons();
    on_results_valid(context_.engine && context_.engine->results_valid);
    show_view_state();
  }
  place_areas();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!toolbar_laid_out_) {
    toolbar_laid_out_ = true;
    toolbar_->layout_buttons();
    place_areas();
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == top_ && event->type() == QEvent::Resize) place_areas();
  // The child windows' frames: a press and release that moved or sized one.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
    if (event->type() == QEvent::MouseButtonPress) {
      pressed_child_ = sub;
      pressed_child_place_ = sub->geometry();
    } else if (event->type() == QEvent::MouseButtonRelease && pressed_child_ == sub) {
      pressed_child_ = nullptr;
      if (sub->geometry() != pressed_child_place_) leave_fit();
    }
  }
  // A size the user gives the results window by hand is kept; the program's
  // own layouts and the maximised state are not the user's size.
  QMdiSubWindow* results = child(Window::Results);
  if (watched == results && event->type() == QEvent::Resize && placing_results_ == 0 && results->isVisible() &&
      !results->isMaximized() && !results->isMinimized()) {
    results_kept_ = results->size();
  }
  return QMainWindow::eventFilter(watched, event);
}

// Toolbar, banner and the child-window area stacked from the top.
void MainWindow::place_areas() {
  const int width = top_->width();
  int y = 0;
  if (toolbar_->isVisibleTo(top_)) {
    toolbar_->setGeometry(0, 0, width, toolbar_->height());
    y += toolbar_->height();
  }
  if (banner_->isVisibleTo(top_)) {
    fit_banner();
    banner_->setGeometry(0, y, width, banner_->height());
    y += banner_->height();
  }
  mdi_->setGeometry(0, y, width, std::max(0, top_->height() - y));
}

// The banner is as high as its wrapped text, times 1.05.
void MainWindow::fit_banner() {
  const int width = std::max(160, top_->width() - 2 * banner_->margin());
  const QRect bounds =
      banner_->fontMetrics().boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, banner_->text());
  banner_->setFixedHeight(static_cast<int>(bounds.height() * 1.05) + 2 * banner_->margin());
}

void MainWindow::set_checked(const std::string& name, bool checked) {
  if (QAction* a = action(name)) a->setChecked(checked);
}

void MainWindow::set_enabled(const std::string& name, bool enabled) {
  if (QAction* a = action(name)) a->setEnabled(enabled);
}

void MainWindow::hide_item(const std::string& name) {
  if (QAction* a = action(name)) a->setVisible(false);
  // The button is only another way to the item: it must not run what the menu no longer offers.
  for (std::size_t i = 0; i < kToolButtonCommands.size(); ++i) {
    if (name == kToolButtonCommands[i]) toolbar_->button(static_cast<int>(i))->set_look(ButtonLook::Disabled);
  }
}

void MainWindow::register_handlers() {
  handlers_["rech"] = [this] { calculate(); };
  handlers_["Ende"] = [this] { exit_program(); };
  handlers_["who"] = [this] {
    if (context_.show_notice) context_.show_notice();
  };
  for (const auto& [name, mode] : kViewCommands) {
    const int m = mode;
    handlers_[name] = [this, m] { switch_view(m); };
  }
  register_table_handlers();
  const std::pair<const char*, int> steps[] = {{"schriwn", 0}, {"schriwh", 1}, {"schriwg", 2}};
  for (const auto& [name, value] : steps) {
    const int v = value;
    handlers_[name] = [this, v] {
      EngineState& s = *context_.engine;
      const char* checked = set_step_resolution(s, v, notifier_);
      for (const char* item : {"schriwn", "schriwh", "schriwg"}) set_checked(item, std::string(item) == checked);
      if (!s.startup_phase) calculate();
    };
  }
  const auto units = [this](bool imperial) {
    EngineState& s = *context_.engine;
    set_unit_system(s, imperial, notifier_);
    if (!s.startup_phase) calculate();
  };
  handlers_["metric"] = [units] { units(false); };
  handlers_["imperial"] = [units] { units(true); };
  const auto pressure = [this](bool mpa) {
    EngineState& s = *context_.engine;
    apply_pressure_unit(s, mpa, notifier_);
    if (cartridge_window_) cartridge_window_->fill_from_load();
    if (charge_window_) charge_window_->show_start_pressure();
    show_results();
  };
  handlers_["mpas"] = [pressure] { pressure(true); };
  handlers_["bars"] = [pressure] { pressure(false); };
  handlers_["savecalc"] = [this] {
    EngineState& s = *context_.engine;
    if (!s.results_valid) return;
    // The kept run keeps the legend line as the user may have retyped it.
    const std::string legend =
        context_.program ? current_legend_text(*context_.program)
                         : build_load_title_line(s.load, s.units.table_imperial_units, context_.texts->title_oal_text).legend;
    save_comparison_curve(s.comparison, s.course, s.summary, s.load, legend);
    show_results();
  };
  handlers_["delcalc"] = [this] {
    delete_comparison_curve(context_.engine->comparison);
    show_results();
  };
  handlers_["sysding"] = [this] {
    context_.engine->beep_on = !action("sysding")->isChecked();
  };
  handlers_["arrng_wins"] = [this] {
    if (context_.engine->startup_phase) return;
    if (action("arrng_wins")->isChecked()) set_window_layout(1);
  };
  handlers_["arrng_stag"] = [this] {
    if (context_.engine->startup_phase) return;
    set_checked("arrng_wins", false);
    set_window_layout(2);
    leave_fit();
  };
  const std::pair<const char*, Window> fronts[] = {
      {"metr", Window::Cartridge}, {"powd", Window::Charge}, {"result", Window::Estimates}, {"diagra", Window::Results}};
  for (const auto& [name, window] : fronts) {
    const Window w = window;
    handlers_[name] = [this, w] {
      QMdiSubWindow* sub = child(w);
      if (!sub) return;
      sub->showNormal();
      sub->move((mdi_->width() - sub->width()) / 2, (mdi_->height() - sub->height()) / 2);
      sub->raise();
      mdi_->setActiveSubWindow(sub);
      set_checked("arrng_wins", false);
      leave_fit();
      // The diagram command shows the standard diagram, not the free one.
      if (w == Window::Results && results_window_ && context_.engine &&
          context_.engine->view.optional_diagram_shown) {
        context_.engine->view.optional_diagram_shown = false;
        results_window_->refresh();
      }
    };
  }
  if (context_.program) {
    register_program_handlers();
    register_layout_handlers();
    register_file_handlers();
    register_data_handlers();
    register_caliber_handlers();
    register_bullet_handlers();
    register_weapon_handlers();
    register_calculator_handlers();
    register_editor_handlers();
    register_load_data_handlers();
    register_print_handlers();
    register_tooltip_handlers();
    register_burning_handlers();
  }
  // Items and child-window controls whose windows are not built yet are shown
  // disabled, never as a silent no-op.
  if (cartridge_window_) cartridge_window_->enable_hooked_controls();
  if (charge_window_) charge_window_->enable_hooked_controls();
  for (const std::string& name : [] {
         std::vector<std::string> names;
         for (std::string_view n : main_menu_item_names()) names.emplace_back(n);
         return names;
       }()) {
    if (menus_.count(name)) continue;
    QAction* a = action(name);
    if (a && !has_command(name)) a->setEnabled(false);
  }
  for (int i = 0; i < 22; ++i) {
    if (!has_command(kToolButtonCommands[static_cast<std::size_t>(i)])) toolbar_->button(i)->set_look(ButtonLook::Disabled);
  }
}

// Commands that keep their state in the settings and the language files.
void MainWindow::register_program_handlers() {
  ProgramState& p = *context_.program;
  handlers_["refdruck"] = [this, &p] {
    if (QAction* a = action("refdruck")) p.reference_curve_item.checked = a->isChecked();
    if (results_window_) results_window_->refresh();
  };
  const std::pair<const char*, std::string LanguageTexts::*> languages[] = {
      {"deutsch", &LanguageTexts::german_language_file},
      {"english", &LanguageTexts::english_language_file},
      {"french", &LanguageTexts::french_language_file},
      {"russisch", &LanguageTexts::russian_language_file}};
  for (const auto& [item, member] : languages) {
    const auto path = member;
    handlers_[item] = [this, &p, path] {
      if (!context_.language_chooser) return;
      const std::string file = p.texts.*path;
      // The legend line as the old texts built it; one the user retyped stays.
      const std::string built_legend =
          build_load_title_line(p.engine.load, p.engine.units.table_imperial_units, p.texts.title_oal_text).legend;
      const LanguageSwitchResult result =
          switch_language(file, p.texts, p.settings.notice_banner_off, p.files.settings_file, p.engine.program_title,
                          p.files.base_folder, notifier_, *context_.language_chooser);
      if (result.load.outcome == LanguageLoadOutcome::end_program) {
        QApplication::exit(0);
        return;
      }
      warn_ini_write_failure(p.texts, result.settings_write, p.files.settings_file, notifier_);
      if (context_.language_switched) context_.language_switched();
      ComponentFileContext files{p.engine, p.tables, p.files, notifier_, p.texts};
      retext_file_labels(files);
      // The banner's new text first: the windows are laid out in the room it leaves.
      set_banner(QString::fromStdString(notice_banner_display_text(p.texts)), false);
      set_texts();
      // The results on show say what they said in the new language: the
      // remarks and texts of the estimates, the legend line, and what the
      // results window drew from the old texts.
      retext_shot_evaluation(p.engine, p.texts);
      if (p.legend_text == built_legend) p.legend_text.clear();
      show_results();
      set_window_layout(1, true);
      // The chosen item has checked itself; the language left loses its check at once.
      show_language_items();
    };
  }
  handlers_["symbonoff"] = [this, &p] {
    const bool on = action("symbonoff")->isChecked();
    p.settings.toolbar_on = on;
    warn_ini_write_failure(p.texts, write_ini_value("startup", "symbol", on ? "True" : "False", p.files.settings_file),
                           p.files.settings_file, notifier_);
    show_toolbar(on);
    set_window_layout(1, true);
  };
  handlers_["sysfon"] = [this, &p] {
    const LanguageTexts& t = p.texts;
    const std::string br = p.engine.line_break;
    const std::string question = t.message(78) + br + t.message(79) + br + t.message(80) + br + t.message(81);
    if (notifier_.message({join_title(p.engine.program_title, t.message(82)), question, MessageIcon::Question,
                           MessageButtons::YesNo}) != MessageAnswer::Yes) {
      return;
    }
    Settings& settings = p.settings;
    QFont current(QString::fromStdString(settings.screen_font_name));
    current.setPointSizeF(settings.screen_font_size > 0 ? settings.screen_font_size : 8.0);
    current.setBold(settings.screen_font_bold);
    current.setItalic(settings.screen_font_italic);
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, current, this, QString(),
                                            QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts);
    if (chosen && font_size_accepted(font.pointSizeF())) {
      settings.screen_font_name = font.family().toStdString();
      settings.screen_font_size = font.pointSizeF();
      settings.screen_font_bold = font.bold();
      settings.screen_font_italic = font.italic();
      warn_ini_write_failure(p.texts, save_screen_font(settings, p.files.settings_file), p.files.settings_file, notifier_);
    }
    apply_screen_font();
  };
  handlers_["qstart"] = [this, &p] {
    p.quick_start_on = action("qstart")->isChecked();
    warn_ini_write_failure(p.texts, save_quick_start_setting(p.quick_start_on, p.files.settings_file),
                           p.files.settings_file, notifier_);
  };
}

bool MainWindow::confirm_window_resize() {
  const LanguageTexts& t = *context_.texts;
  const std::string br = context_.engine->line_break;
  std::string prompt = t.message(78);
  const QScreen* s = screen();
  if (s && s->geometry().width() < 800) prompt += br + t.message(76) + br + t.message(77);
  prompt += br + t.message(79) + br + t.message(80) + br + t.message(81);
  // Titled with the program's name: message 86 reads "File not found:".
  return notifier_.message({context_.engine->program_title, prompt, MessageIcon::Question, MessageButtons::YesNo}) ==
         MessageAnswer::Yes;
}

void MainWindow::show_resize_notice() {
  const LanguageTexts& t = *context_.texts;
  notifier_.message({context_.engine->program_title, t.message(820) + context_.engine->line_break + t.message(821),
                     MessageIcon::None, MessageButtons::Ok});
}

double MainWindow::layout_size(char axis) const {
  QMdiSubWindow* cartridge = child(Window::Cartridge);
  QMdiSubWindow* other = child(axis == 'y' ? Window::Estimates : Window::Charge);
  if (!cartridge || !other) return 0.0;
  const int pixels = axis == 'y' ? cartridge->height() + other->height() : cartridge->width() + other->width();
  return pixels * 15.0;  // twips, as the settings keep them
}

double MainWindow::save_layout_size(char axis, double base) { return store_layout_size(axis, layout_size(axis), base); }

double MainWindow::store_layout_size(char axis, double size, double base) {
  // A layout is kept within half and twice the size of the start's layout.
  if (base > 0.0) size = std::clamp(size, base / 2.0, base * 2.0);
  if (context_.program) {
    const std::string key = axis == 'y' ? "wisizy" : "wisizx";
    warn_ini_write_failure(context_.program->texts,
                           write_ini_value(kStartupSection, key, stored_number_text(size), context_.program->files.settings_file),
                           context_.program->files.settings_file, notifier_);
  }
  return size;
}

namespace {

PixelSize pixel_size(const QSize& size) { return {size.width(), size.height()}; }

}  // namespace

FixedWindowSizes MainWindow::fixed_window_sizes() const {
  const auto size = [this](Window w) { return child(w) ? pixel_size(child(w)->size()) : PixelSize{}; };
  return {size(Window::Cartridge), size(Window::Charge), size(Window::Estimates)};
}

FixedWindowSizes MainWindow::natural_window_sizes() const {
  const auto size = [this](Window w) {
    QMdiSubWindow* sub = child(w);
    if (!sub) return PixelSize{};
    // A font change reaches nested layouts only when they are next laid out:
    // lay them out now, so that the size hint holds the new texts' widths.
    if (QLayout* layout = sub->widget() ? sub->widget()->layout() : nullptr) {
      layout->invalidate();
      layout->activate();
    }
    return pixel_size(sub->sizeHint());
  };
  return {size(Window::Cartridge), size(Window::Charge), size(Window::Estimates)};
}

PixelSize MainWindow::client_area() const { return pixel_size(mdi_->viewport()->size()); }

PixelSize MainWindow::least_results_size() const {
  QMdiSubWindow* sub = child(Window::Results);
  QWidget* inner = sub ? sub->widget() : nullptr;
  if (!inner) return kLeastDiagramSize;
  // The frame and title around the window, and the menu bar above the diagram.
  const QSize frame = sub->sizeHint() - inner->sizeHint();
  const int menu = results_window_ && results_window_->layout() && results_window_->layout()->menuBar()
                       ? results_window_->layout()->menuBar()->sizeHint().height()
                       : 0;
  return {kLeastDiagramSize.width + std::max(0, frame.width()),
          kLeastDiagramSize.height + std::max(0, frame.height()) + menu};
}

PixelSize MainWindow::wanted_results_size() const {
  PixelSize least = least_results_size();
  if (results_kept_) {
    least.width = std::max(least.width, results_kept_->width());
    least.height = std::max(least.height, results_kept_->height());
  }
  return least;
}

void MainWindow::set_results_geometry(const QRect& rect) {
  QMdiSubWindow* results = child(Window::Results);
  if (!results) return;
  ++placing_results_;
  results->setGeometry(rect);
  --placing_results_;
}

void MainWindow::arrange_child_windows(double height_factor, double width_factor, bool fit) {
  if (isMinimized()) showNormal();
  QMdiSubWindow* cartridge = child(Window::Cartridge);
  QMdiSubWindow* charge = child(Window::Charge);
  QMdiSubWindow* estimates = child(Window::Estimates);
  QMdiSubWindow* results = child(Window::Results);
  for (QMdiSubWindow* sub : {cartridge, charge, estimates}) sub->showNormal();
  // A maximised results window stays so: the user made it large.
  if (!results->isMaximized()) {
    ++placing_results_;
    results->showNormal();
    --placing_results_;
  }
  if (fit) {
    // The windows take the size their contents need and the results window
    // the room they leave, as at a first start: stretched, the fixed windows
    // would show mostly empty room taken from the diagram. Where they do not
    // fit at all, their contents are made smaller.
    choose_content_scale();
    const FixedWindowSizes natural = natural_window_sizes();
    cartridge->resize(natural.cartridge.width, natural.cartridge.height);
    charge->resize(natural.charge.width, natural.charge.height);
    estimates->resize(natural.estimates.width, natural.estimates.height);
  } else {
    // Factors are never zero or negative: a degenerate size scales by 1.
    if (!(height_factor > 0.0)) height_factor = 1.0;
    if (!(width_factor > 0.0)) width_factor = 1.0;
    for (QMdiSubWindow* sub : {cartridge, charge, estimates}) {
      sub->resize(static_cast<int>(sub->width() * width_factor), static_cast<int>(sub->height() * height_factor));
    }
  }
  if (context_.program) {
    ProgramState& p = *context_.program;
    p.settings.layout_saved_height = save_layout_size('y', p.layout_base_height);
    p.settings.layout_saved_width = save_layout_size('x', p.layout_base_width);
  }
  if (context_.engine->startup_phase) return;
  if (action("arrng_wins")->isChecked()) place_side_by_side();
}

void MainWindow::zoom_child_windows(double height_factor, double width_factor) {
  arrange_child_windows(height_factor, width_factor, false);
  show_resize_notice();
  clear_fit_windows();
  setFocus();
}

void MainWindow::apply_content_scale(double scale) {
  content_scale_ = scale;
  QFont font = screen_font_;
  font.setPointSizeF(screen_font_.pointSizeF() * scale);
  for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates}) {
    if (QWidget* inner = notifier_.window_widget(w)) inner->setFont(font);
  }
}

// Only the program's screen font is scaled, and only once the main window
// shows the client area the windows have to fit.
void MainWindow::choose_content_scale() {
  if (!screen_font_set_ || !isVisible()) return;
  const PixelSize area = client_area();
  if (area.width <= 0 || area.height <= 0) return;
  const double points = screen_font_.pointSizeF();
  const double least = std::min(1.0, kLeastContentPoints / points);
  const PixelSize results = least_results_size();
  QMdiSubWindow* cartridge = child(Window::Cartridge);
  const QSize frame_size = cartridge->sizeHint() - cartridge->widget()->sizeHint();
  const PixelSize frame{std::max(0, frame_size.width()), std::max(0, frame_size.height())};
  // From the sizes at the full font, the scale at which they would fit; the
  // font goes in quarter points. Always from the full font: a font found from
  // a smaller one (after a language with longer texts) would stay smaller.
  if (content_scale_ != 1.0) apply_content_scale(1.0);
  const double relative = content_scale_to_fit(area, natural_window_sizes(), frame, results, 1.0);
  const auto in_quarter_points = [&](double scale) {
    return std::clamp(std::floor(points * scale * 4.0 + 1e-9) / 4.0 / points, least, 1.0);
  };
  const double wanted = in_quarter_points(relative);
  if (wanted != content_scale_) apply_content_scale(wanted);
  // A font is not exactly as much smaller as its size: step down until the
  // windows fit, or the least font is reached.
  while (content_scale_ > least && !fitting_arrangement(area, natural_window_sizes(), results)) {
    apply_content_scale(std::max(least, in_quarter_points(content_scale_ - 0.25 / points)));
  }
}

// The fixed-size child windows at the size their texts need in their fonts,
// scaled by the zoom of the saved layout. The layout's base size follows, so
// that the saved zoom and the normal size stay true to the new contents.
void MainWindow::fit_child_windows_to_contents() {
  ProgramState* p = context_.program;
  const LayoutFactors zoom = p ? saved_layout_zoom(p->settings.layout_saved_height, p->settings.layout_saved_width,
                                                   p->layout_base_height, p->layout_base_width)
                               : LayoutFactors{};
  double height_factor = zoom.height;
  double width_factor = zoom.width;
  choose_content_scale();
  const FixedWindowSizes natural = natural_window_sizes();
  // A zoom the client area has no room for is shown as far as it has.
  if (isVisible()) {
    const LayoutFactors limits = stretch_limits(client_area(), natural, wanted_results_size());
    height_factor = std::min(height_factor, std::max(1.0, limits.height));
    width_factor = std::min(width_factor, std::max(1.0, limits.width));
  }
  const std::pair<Window, PixelSize> sizes[] = {
      {Window::Cartridge, natural.cartridge}, {Window::Charge, natural.charge}, {Window::Estimates, natural.estimates}};
  for (const auto& [w, size] : sizes) {
    // Rounded: a zoom of 1 read back through the saved twips must not cut a pixel off the contents.
    if (QMdiSubWindow* sub = child(w)) {
      sub->resize(static_cast<int>(std::lround(size.width * width_factor)),
                  static_cast<int>(std::lround(size.height * height_factor)));
    }
  }
  if (p && p->layout_base_height > 0.0 && p->layout_base_width > 0.0) {
    // In twips, as the layout sizes are kept.
    const double base_height = (natural.cartridge.height + natural.estimates.height) * 15.0;
    const double base_width = (natural.cartridge.width + natural.charge.width) * 15.0;
    // A zoomed layout keeps its zoom against a new base; the same contents
    // leave the saved sizes, and the settings file, as they are.
    if (base_height != p->layout_base_height || base_width != p->layout_base_width) {
      p->layout_base_height = base_height;
      p->layout_base_width = base_width;
      if (p->settings.layout_saved_height > 0.01) {
        p->settings.layout_saved_height = store_layout_size('y', base_height * zoom.height, base_height);
      }
      if (p->settings.layout_saved_width > 0.01) {
        p->settings.layout_saved_width = store_layout_size('x', base_width * zoom.width, base_width);
      }
    }
  }
  // Windows side by side stay side by side at their new sizes.
  if (QAction* side_by_side = action("arrng_wins"); side_by_side && side_by_side->isChecked()) {
    place_side_by_side();
  } else if (isVisible()) {
    keep_children_inside();
  }
}

// A manual resize ends fitting the windows to the main window, and the
// settings file has to remember that.
void MainWindow::clear_fit_windows() {
  set_checked("zoomwin", false);
  if (!context_.program) return;
  context_.program->settings.fit_windows = false;
  warn_ini_write_failure(context_.program->texts, write_ini_value("startup", "resize", " 0", context_.program->files.settings_file),
                         context_.program->files.settings_file, notifier_);
}

void MainWindow::leave_fit() {
  if (QAction* fit = action("zoomwin"); fit && fit->isChecked()) clear_fit_windows();
}

// The font of the windows: the screen font of the settings, on every window
// but the results window, whose diagrams have their own font.
void MainWindow::apply_screen_font() {
  const Settings& s = context_.program->settings;
  if (s.screen_font_name.empty() || !(s.screen_font_size > 0.0)) return;
  QFont font(QString::fromStdString(s.screen_font_name));
  // The defaults of other desktops become this desktop's own sans-serif font.
  if (s.screen_font_name == "Microsoft Sans Serif" || s.screen_font_name == "Arial" ||
      s.screen_font_name == "MS Sans Serif") {
    font.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  }
  font.setPointSizeF(s.screen_font_size);
  font.setBold(s.screen_font_bold);
  font.setItalic(s.screen_font_italic);
  screen_font_ = font;
  screen_font_set_ = true;
  // A new font is tried at its full size first.
  apply_content_scale(1.0);
  fit_child_windows_to_contents();
}

void MainWindow::register_layout_handlers() {
  ProgramState& p = *context_.program;
  const struct {
    const char* name;
    double height;
    double width;
  } steps[] = {{"zoominh", 1, 0.98}, {"zoominv", 0.98, 1}, {"zooming", 0.98, 0.98},
               {"zoomouth", 1, 1.02}, {"zoomoutv", 1.02, 1}, {"zoomoutg", 1.02, 1.02}};
  for (const auto& step : steps) {
    const double h = step.height;
    const double w = step.width;
    handlers_[step.name] = [this, h, w] {
      if (confirm_window_resize()) zoom_child_windows(h, w);
    };
  }
  // The item always fits; its tick says whether the windows stand as a fit
  // left them, and a window placed otherwise takes it away (leave_fit).
  handlers_["zoomwin"] = [this, &p] {
    QAction* item = action("zoomwin");
    // The item toggles itself when triggered: until the question is answered it keeps its tick.
    item->setChecked(p.settings.fit_windows);
    if (!confirm_window_resize()) return;
    set_checked("arrng_wins", true);
    // Cascading first, as the design does, would give a maximised results window its normal size back.
    if (QMdiSubWindow* results = child(Window::Results); !results || !results->isMaximized()) set_window_layout(2);
    arrange_child_windows(1.0, 1.0, true);
    show_resize_notice();
    // The charge window comes forward unless it would cover the diagram.
    if (QMdiSubWindow* charge = child(Window::Charge); charge && !results_covers_inputs_) {
      mdi_->setActiveSubWindow(charge);
    }
    item->setChecked(true);
    p.settings.fit_windows = true;
    warn_ini_write_failure(p.texts, write_ini_value("startup", "resize", "-1", p.files.settings_file),
                           p.files.settings_file, notifier_);
  };
  handlers_["zoomdef"] = [this, &p] {
    Settings& s = p.settings;
    if (s.layout_saved_height > 0.01 || s.layout_saved_width > 0.01) {
      // The normal size is the size the contents need, not the zoomed size
      // scaled back: that would keep every rounding of the steps.
      s.layout_saved_height = 0.0;
      s.layout_saved_width = 0.0;
      fit_child_windows_to_contents();
      IniWriter writer(p.files.settings_file);
      writer.set("startup", "wisizy", "0");
      writer.set("startup", "wisizx", "0");
      warn_ini_write_failure(p.texts, writer.commit(), p.files.settings_file, notifier_);
    }
    clear_fit_windows();
  };
}

void MainWindow::restore_placement(const QRect& work_area) {
  if (!context_.program) return;
  ProgramState& p = *context_.program;
  const IniReader settings(p.files.settings_file);
  const TwipsRect screen_area = work_area_twips(PixelRect{work_area.x(), work_area.y(), work_area.width(), work_area.height()});
  const TwipsRect current = to_twips(PixelRect{x(), y(), width(), height()});
  const PixelRect main = to_pixels(restore_main_window_placement(settings, screen_area, current));
  // The position is the frame's, as it is saved; the size the inside's.
  move(main.left, main.top);
  resize(main.width, main.height);
  const std::pair<Window, ChildWindow> children[] = {{Window::Cartridge, ChildWindow::cartridge},
                                                     {Window::Charge, ChildWindow::charge},
                                                     {Window::Estimates, ChildWindow::estimates},
                                                     {Window::Results, ChildWindow::results}};
  for (const auto& [window, which] : children) {
    QMdiSubWindow* sub = child(window);
    const PixelRect r = to_pixels(
        restore_child_window_position(settings, which, to_twips(PixelRect{sub->x(), sub->y(), sub->width(), sub->height()})));
    sub->move(r.left, r.top);
    if (window == Window::Results && r.width > 50 && r.height > 50) {
      set_results_geometry(QRect(r.left, r.top, r.width, r.height));
      if (!ini_raw_is_missing(settings.raw(kStartupSection, "form7w"))) results_restored_ = QSize(r.width, r.height);
    }
  }
  const std::string maximised = settings.raw(kStartupSection, "form7max");
  results_maximised_saved_ = !ini_raw_is_missing(maximised) && read_leading_number(ini_raw_value(maximised)) != 0.0;
}

void MainWindow::restore_results_state() {
  if (!results_maximised_saved_) return;
  if (QMdiSubWindow* results = child(Window::Results)) results->showMaximized();
}

void MainWindow::keep_inside_work_area() {
  const QScreen* s = screen();
  if (!s) return;
  const QRect area = s->availableGeometry();
  const QRect frame = frameGeometry();
  const QSize margins = frame.size() - size();
  const TwipsRect inside = keep_inside_area(to_twips(PixelRect{frame.x(), frame.y(), frame.width(), frame.height()}),
                                            to_twips(PixelRect{area.x(), area.y(), area.width(), area.height()}));
  const PixelRect r = to_pixels(inside);
  if (r == PixelRect{frame.x(), frame.y(), frame.width(), frame.height()}) return;
  move(r.left, r.top);
  resize(r.width - margins.width(), r.height - margins.height());
}

bool MainWindow::covers_work_area() const {
  const QScreen* s = screen();
  return s && !isMinimized() && frameGeometry() == s->availableGeometry();
}

void MainWindow::apply_startup_layout(const StartupLayout& layout) {
  if (layout.fit_to_main_window) {
    // The last run fitted the windows around the results window as it left it.
    if (results_restored_) results_kept_ = results_restored_;
    arrange_child_windows(1.0, 1.0, true);
  } else {
    // The saved zoom, as far as the client area has room for it.
    fit_child_windows_to_contents();
  }
  if (layout.side_by_side) {
    place_side_by_side();
  } else {
    keep_children_inside();
  }
}

void MainWindow::apply_settings() {
  if (!context_.program) return;
  const Settings& s = context_.program->settings;
  set_checked("arrng_wins", s.arrange_windows);
  set_checked("zoomwin", s.fit_windows);
  set_checked("ttips", s.tooltips_on);
  set_checked("symbonoff", s.toolbar_on);
  set_checked("qstart", context_.program->quick_start_on);
  set_checked("sysding", !context_.engine->beep_on);
  const char* steps[] = {"schriwn", "schriwh", "schriwg"};
  for (int i = 0; i < 3; ++i) set_checked(steps[i], static_cast<int>(context_.engine->load.step_resolution) == i);
  show_ba_tolerance();
}

RunServices& MainWindow::services() {
  static RunServices no_services;  // a window built without the program's services (tests)
  return context_.services ? *context_.services : no_services;
}

bool MainWindow::run_command(const std::string& name) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return false;
  it->second();
  return true;
}

bool MainWindow::calculate() {
  EngineState& s = *context_.engine;
  if (QMdiSubWindow* sub = child(Window::Cartridge)) {
    sub->showNormal();
    sub->show();
  }
  bool calculated = false;
  if (cartridge_window_) {
    // The calculate command is the cartridge window's OK.
    calculated = cartridge_window_->press_ok() == CartridgeOkOutcome::calculated;
  } else {
    calculated = check_and_calculate(s, notifier_, services(), *context_.texts);
  }
  show_results();
  return calculated;
}

void MainWindow::calculate_from_results() {
  (void)check_and_calculate(*context_.engine, notifier_, services(), *context_.texts);
  show_results();
}

void MainWindow::switch_view(int mode) {
  EngineState& s = *context_.engine;
  set_view_mode(s.view, mode, s.results_valid);
  notifier_.results_valid_changed(s.results_valid);
  show_view_state();
  if (s.startup_phase) return;
  // The table commands hand the keys to the table, also after the load table
  // they start; a calculation that stopped at a check leaves them where the check put them.
  if (mode == kViewShotTable || mode == kViewLoadTable) focus_results_table();
  if (mode == kViewLoadTable && calculate()) focus_results_table();
}

void MainWindow::focus_results_table() {
  if (!results_window_) return;
  if (QMdiSubWindow* sub = child(Window::Results)) {
    if (!sub->isVisible()) sub->showNormal();
    sub->raise();
    mdi_->setActiveSubWindow(sub);
  }
  results_window_->table()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::register_table_handlers() {
  // The reference curve belongs to the single shot's diagrams.
  handlers_["ld_tab"] = [this] {
    uncheck_reference_curve();
    switch_view(kViewLoadTable);
  };
  handlers_["pp_tab"] = [this] {
    uncheck_reference_curve();
    switch_view(kViewPowderTable);
  };
  if (context_.program) handlers_["powd_set"] = [this] { show_powder_table_setup(); };

  const std::pair<const char*, double> percent_steps[] = {{"oneproz", 1.0}, {"twoproz", 2.0}, {"threeproz", 3.0}};
  for (const auto& [name, percent] : percent_steps) {
    const double p = percent;
    handlers_[name] = [this, p] { show_charge_step(set_charge_step_percent(*context_.engine, p, notifier_)); };
  }
  const auto typed_step = [this](ChargeStepQuestion (*question)(const EngineState&, const LanguageTexts&),
                                 ChargeStepAnswer (*apply)(EngineState&, std::string_view, const LanguageTexts&,
                                                           Notifier&),
                                 const char* item) {
    EngineState& s = *context_.engine;
    const ChargeStepQuestion q = question(s, *context_.texts);
    // The item toggled itself when it was chosen; an answer not taken gives the marks back.
    std::string checked = charge_step_item_;
    std::string proposed = q.default_text;
    // A refused answer is told why and asked for again with what was typed, until one is taken or cancelled.
    while (const std::optional<std::string> answer = ask(q.prompt, q.title, proposed)) {
      const ChargeStepAnswer step = apply(s, *answer, *context_.texts, notifier_);
      if (step.taken) {
        checked = item;
        break;
      }
      if (s.beep_on) notifier_.beep();
      if (step.refusal) notifier_.message(*step.refusal);
      proposed = *answer;
    }
    show_charge_step(checked);
  };
  handlers_["inpercent"] = [typed_step] { typed_step(percent_step_question, apply_percent_step_answer, "inpercent"); };
  handlers_["inweight"] = [typed_step] { typed_step(weight_step_question, apply_weight_step_answer, "inweight"); };

  for (const char* item : kBandItems) {
    const int band = std::stoi(std::string(item).substr(4));
    handlers_[item] = [this, band] {
      set_ba_tolerance(*context_.engine, band);
      show_ba_tolerance();
    };
  }
}

void MainWindow::show_ba_tolerance() {
  const int band = context_.engine->ba_tolerance_percent;
  const std::string checked = band == 0 ? std::string() : ba_tolerance_item(band);
  for (const char* item : kBandItems) set_checked(item, checked == item);
}

void MainWindow::uncheck_reference_curve() {
  set_checked("refdruck", false);
  if (context_.program) context_.program->reference_curve_item.checked = false;
}

// The set-up, then the powder table: Cancel leaves the view as it was.
void MainWindow::show_powder_table_setup() {
  uncheck_reference_curve();
  set_enabled("graf_open", true);
  const QFont font = input_font();
  PowderTableSetupDialog dialog(*context_.program, notifier_, font, this);
  if (dialog.exec() != QDialog::Accepted) return;
  switch_view(kViewPowderTable);
  focus_results_table();
  // The charge window's OK runs the table.
  if (charge_window_) {
    charge_window_->press_ok();
  } else {
    calculate();
  }
}

std::optional<std::string> MainWindow::ask(const std::string& prompt, const std::string& title,
                                           const std::string& proposed) {
  if (ask_text) return ask_text(prompt, title, proposed);
  bool ok = false;
  const QString answer = QInputDialog::getText(this, qs(title), qs(prompt), QLineEdit::Normal, qs(proposed), &ok);
  if (!ok) return std::nullopt;
  return answer.toStdString();
}

void MainWindow::begin_powder_table_run() {
  setEnabled(false);
  QApplication::setOverrideCursor(Qt::ForbiddenCursor);
  delete escape_filter_;
  escape_filter_ = new EscapeFilter(this, [this] { stop_powder_table(); });
  qApp->installEventFilter(escape_filter_);
}

void MainWindow::end_powder_table_run() {
  delete escape_filter_;
  escape_filter_ = nullptr;
  QApplication::restoreOverrideCursor();
  setEnabled(true);
  // A table ended by Escape has left the powder-table view.
  show_view_state();
}

void MainWindow::stop_powder_table() {
  int& mode = context_.engine->view.powder_table_mode;
  if (mode == 1) mode = 0;
}

void MainWindow::show_table_progress(const std::string& line) {
  if (!results_window_) return;
  if (QMdiSubWindow* sub = child(Window::Results); sub && !sub->isVisible()) sub->show();
  results_window_->table()->setPlainText(qs(line));
}

void MainWindow::show_view_state() {
  const EngineState& s = *context_.engine;
  const ViewPresentation p = view_presentation(s.view.view_mode);
  for (const auto& [name, mode] : kViewCommands) set_checked(name, mode == s.view.view_mode);
  toolbar_->show_view_button(p.pressed_button);
}

void MainWindow::show_charge_step(std::string_view checked_item) {
  charge_step_item_ = std::string(checked_item);
  for (std::string_view item : kChargeStepItems) set_checked(std::string(item), item == checked_item);
  if (!context_.program) return;
  context_.program->settings.charge_step_in_percent = checked_item == "inpercent";
}

void MainWindow::hide_child_windows() {
  for (const auto& entry : children_) entry.second->hide();
}

void MainWindow::show_reference_curve_state() {
  if (!context_.program) return;
  set_enabled("refdruck", context_.program->reference_curve_item.enabled);
  set_checked("refdruck", context_.program->reference_curve_item.checked);
}

void MainWindow::show_failed_run(const std::string& remarks) {
  if (results_window_) results_window_->show_failed_run(remarks);
}

// Both results windows follow the flag: the run's results while they belong
// to the inputs on show; while they are stale the results window its
// placeholder, the results-and-estimates window the last run's values greyed.
void MainWindow::show_results() {
  EngineState& s = *context_.engine;
  switch (estimates_look(s)) {
    case EstimatesLook::current:
      estimates_->show_values(s.estimates);
      // An evaluation brings page 1 forward once; its values shown again keep the page in front.
      s.estimates.muzzle_frame_in_front = false;
      break;
    case EstimatesLook::stale:
      estimates_->show_stale(QString::fromStdString(kept_results_text(*context_.texts)), &s.estimates);
      break;
    case EstimatesLook::none:
      estimates_->show_stale(QString::fromStdString(stale_results_text(*context_.texts, "\n")), nullptr);
      break;
  }
  if (results_window_) {
    results_window_->refresh();
    return;
  }
  if (!results_placeholder_) return;
  if (s.results_valid) {
    results_placeholder_->setText(QString::fromStdString(s.summary.run_date_text + "  " + s.summary.run_time_text));
  } else {
    results_placeholder_->setText(
        QString::fromStdString(no_results_hint(*context_.texts, "\n", s.view.powder_table_mode)));
  }
}

void MainWindow::on_results_valid(bool valid) {
  // Whatever road ran the calculation or changed the load, the windows show
  // at once what the flag says.
  show_results();
  show_results_buttons(valid);
}

void MainWindow::show_results_buttons(bool valid) {
  toolbar_->button(1)->set_look(valid && has_command("lab_sav") ? ButtonLook::Raised : ButtonLook::Disabled);
  if (!valid || !has_command("backlash")) {
    toolbar_->button(17)->set_look(ButtonLook::Disabled);
  } else if (powder_button_enabled()) {
    toolbar_->button(17)->set_look(ButtonLook::Raised);
  }
  set_enabled("backlash", recoil_offered());
}

// Button 2 is disabled while the burning-function window locks the powder commands.
bool MainWindow::powder_button_enabled() const { return toolbar_->button(2)->look() != ButtonLook::Disabled; }

// The recoil calculation reads the shot on show: offered only while it is valid.
bool MainWindow::recoil_offered() const {
  return has_command("backlash") && context_.engine && context_.engine->results_valid && powder_button_enabled();
}

void MainWindow::update_file_menu() {
  const EngineState& s = *context_.engine;
  if (has_command("asci_print")) set_enabled("asci_print", s.results_valid);
  if (has_command("lab_sav")) set_enabled("lab_sav", s.results_valid);
  set_enabled("s_lang", !s.startup_phase);
  if (!context_.program) return;
  update_print_menu();
  show_language_items();
}

void MainWindow::show_language_items() {
  const LanguageTexts& t = context_.program->texts;
  const std::pair<const char*, const std::string*> languages[] = {{"deutsch", &t.german_language_file},
                                                                   {"english", &t.english_language_file},
                                                                   {"french", &t.french_language_file},
                                                                   {"russisch", &t.russian_language_file}};
  for (const auto& [item, file] : languages) {
    std::error_code ec;
    set_enabled(item, !file->empty() && std::filesystem::exists(*file, ec));
    set_checked(item, is_current_language_file(*file, t.language_file));
  }
}

void MainWindow::update_extras_menu() {
  const EngineState& s = *context_.engine;
  // The resolution stays while a comparison run is kept or bore friction is on.
  const ComparisonMenuState comparison = comparison_menu_state(s.comparison, s.results_valid, s.load.bore_friction_on);
  set_enabled("schri", comparison.step_resolution_enabled);
  set_enabled("savecalc", comparison.save_enabled);
  set_enabled("delcalc", comparison.delete_enabled);
  set_enabled("backlash", recoil_offered());
  set_checked("imperial", s.units.imperial_units);
  set_checked("metric", !s.units.imperial_units);
  set_checked("mpas", s.units.pressure_unit_mpa);
  set_checked("bars", !s.units.pressure_unit_mpa);
  set_checked("borefriction", s.load.bore_friction_on);
  set_checked("sysding", !s.beep_on);
}

void MainWindow::update_window_menu() {
  const EngineState& s = *context_.engine;
  set_enabled("diagra", s.results_valid);
  set_enabled("result", s.results_valid);
  if (context_.program) {
    const Settings& settings = context_.program->settings;
    set_checked("qstart", context_.program->quick_start_on);
    set_enabled("zoomdef", settings.layout_saved_height > 0.01 || settings.layout_saved_width > 0.01);
  }
}

void MainWindow::set_window_layout(int layout, bool keep_maximised_results) {
  QMdiSubWindow* results = child(Window::Results);
  for (QMdiSubWindow* sub : {child(Window::Cartridge), child(Window::Charge), child(Window::Estimates)}) sub->showNormal();
  if (!keep_maximised_results || !results->isMaximized()) {
    ++placing_results_;
    results->showNormal();
    --placing_results_;
  }
  if (layout == 2) {
    ++placing_results_;
    mdi_->cascadeSubWindows();
    --placing_results_;
    return;
  }
  place_side_by_side(layout);
}

// Side by side: cartridge and charge windows on top, the results window and
// the estimates in the row below, or the results window beside them where
// the row below has no room for its diagram. Layout 3 moves the windows up
// by the banner's height.
void MainWindow::place_side_by_side(int layout) {
  QMdiSubWindow* cartridge = child(Window::Cartridge);
  QMdiSubWindow* charge = child(Window::Charge);
  QMdiSubWindow* estimates = child(Window::Estimates);
  QMdiSubWindow* results = child(Window::Results);
  const int lift = layout == 3 && banner_->isVisible() ? banner_->height() : 0;
  const ChildPlacement p = side_by_side_placement(client_area(), fixed_window_sizes(), least_results_size());
  const auto rect = [lift](const PixelRect& r) { return QRect(r.left, r.top - lift, r.width, r.height); };
  cartridge->move(rect(p.cartridge).topLeft());
  charge->move(rect(p.charge).topLeft());
  estimates->move(rect(p.estimates).topLeft());
  // Where nothing fits, a window larger than the area is cut to it.
  for (const auto& [sub, r] : {std::pair{cartridge, p.cartridge}, {charge, p.charge}, {estimates, p.estimates}}) {
    if (sub->size() != QSize(r.width, r.height)) sub->resize(r.width, r.height);
  }
  if (!results->isMaximized()) set_results_geometry(rect(p.results));
  results_covers_inputs_ = p.covers_inputs;
  if (p.covers_inputs) results->raise();
}

void MainWindow::keep_children_inside() {
  const PixelSize area = client_area();
  if (area.width <= 0 || area.height <= 0) return;
  for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates, Window::Results}) {
    QMdiSubWindow* sub = child(w);
    if (!sub || sub->isMaximized() || sub->isMinimized()) continue;
    const PixelRect now{sub->x(), sub->y(), sub->width(), sub->height()};
    const PixelRect inside = inside_area(now, area);
    if (inside == now) continue;
    const QRect r(inside.left, inside.top, inside.width, inside.height);
    if (w == Window::Results) {
      set_results_geometry(r);
    } else {
      sub->setGeometry(r);
    }
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The program ends only inside the exit procedure; the window never closes by itself.
  event->ignore();
  exit_program();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  place_areas();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A maximised main window becomes a normal one that fills the work area.
  if (event->type() == QEvent::WindowStateChange && isMaximized()) {
    const QRect area = screen() ? screen()->availableGeometry() : geometry();
    showNormal();
    // The frame too lies inside the work area.
    const QSize frame = frameGeometry().size() - size();
    move(area.topLeft());
    resize(area.size() - frame);
  }
}

}  // namespace dravenhol
