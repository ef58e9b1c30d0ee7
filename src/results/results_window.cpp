#include "results/results_window.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextBlock>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "base/ini.h"
#include "base/language_sources.h"
#include "base/stored_text.h"
#include "base/window_texts.h"
#include "components/load_title.h"
#include "engine/engine_state.h"
#include "engine/export_table.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "results/charge_table.h"
#include "results/course_table.h"
#include "results/diagram_layout.h"
#include "results/diagram_readout_widget.h"
#include "results/diagram_widget.h"
#include "results/free_diagram.h"
#include "results/free_diagram_dialog.h"
#include "results/powder_table_text.h"
#include "results/result_files.h"
#include "results/sorted_table_view.h"
#include "results/workbook_export.h"
#include "widgets/input_box_dialog.h"
#include "widgets/notifier_widget.h"
#include "widgets/window_keys_widget.h"

namespace dravenhol {
namespace {

constexpr int kTableFontMissing = 114;
constexpr int kChooseAnotherFont = 115;
constexpr int kDiagramFontMissing = 116;
constexpr int kPrintQuestion = 120;  // and the two lines after it
// What a font dialog that returned no name leaves as the font name; the
// dialog opens again with it.
constexpr const char* kNoFontName = " ??????? ";

// A font the system has, or one its font configuration replaces by a font of
// its own (a metric twin of a common name); a name that only gets the
// system's fallback font cannot be set.
bool font_available(const QString& family) {
  const QString name = family.trimmed();
  if (name.isEmpty() || name.contains('?')) return false;
  if (QFontDatabase::hasFamily(name)) return true;
  const QString resolved = QFontInfo(QFont(name)).family();
  const QString fallback = QFontInfo(QFont(QStringLiteral("?"))).family();
  return resolved.compare(fallback, Qt::CaseInsensitive) != 0;
}

QColor qcolor_of(Color c) { return to_qcolor(c); }

Color color_of(const QColor& c) {
  return static_cast<Color>(c.red()) | (static_cast<Color>(c.green()) << 8) | (static_cast<Color>(c.blue()) << 16);
}

}  // namespace

ResultsWindow::ResultsWindow(ProgramState& state, Notifier& notifier, QWidget* parent)
    : QWidget(parent), state_(state), notifier_(notifier), comparison_color_(kDiagramDarkGreen) {
  setObjectName("Form7");
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  diagram_ = new DiagramWidget(this);
  diagram_->installEventFilter(this);
  table_ = new QPlainTextEdit(this);
  table_->setObjectName("Text1");
  table_->setReadOnly(true);
  table_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setBold(true);
  table_->setFont(fixed);
  table_->viewport()->installEventFilter(this);
  table_->viewport()->setMouseTracking(true);
  table_->installEventFilter(this);
  stack_->addWidget(diagram_);
  stack_->addWidget(table_);
  // Every new window sorts powder tables by muzzle velocity, descending.
  state_.engine.view.powder_table_sort_column = 1;
  state_.engine.view.powder_table_sort_ascending = false;
  build_menus();
  build_readout();
  // The window sees every key before its table and diagram.
  keys_ = new WindowKeys(this, false);
  keys_->own_keys = [this](QWidget*, QKeyEvent* event) { return own_key(*event); };
  // Smaller than this the axes and their texts no longer fit (3400 x 3000 twips).
  setMinimumSize(3400 / 15, 3000 / 15);
}

QAction* ResultsWindow::action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

// The window's own menu bar. The outputs, the free diagram, the fonts and the
// colours come with their windows; their items are disabled until then.
void ResultsWindow::build_menus() {
  menu_bar_ = new QMenuBar(this);
  stack_->setMenuBar(menu_bar_);
  const auto add = [this](QMenu* menu, const char* name, bool checkable = false) {
    QAction* a = menu ? menu->addAction(QString()) : menu_bar_->addAction(QString());
    a->setObjectName(name);
    a->setCheckable(checkable);
    actions_[name] = a;
    return a;
  };
  const auto submenu = [this](QMenu* parent, const char* name) {
    QMenu* m = parent ? parent->addMenu(QString()) : menu_bar_->addMenu(QString());
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    actions_[name] = m->menuAction();
    return m;
  };
  connect(add(nullptr, "Main_men"), &QAction::triggered, this, [this] {
    if (show_charge_window) show_charge_window();
  });
  QMenu* output = submenu(nullptr, "C_copy");
  connect(add(output, "clip_cop"), &QAction::triggered, this, &ResultsWindow::copy_to_clipboard);
  connect(add(output, "priout"), &QAction::triggered, this, &ResultsWindow::print);
  add(output, "filewrite");
  connect(add(output, "toexcel"), &QAction::triggered, this, &ResultsWindow::export_workbook);
  actions_["toexcel"]->setEnabled(false);  // enabled as the menu opens over a table
  connect(output, &QMenu::aboutToShow, this, &ResultsWindow::prepare_output_menu);
  connect(actions_["filewrite"], &QAction::triggered, this, [this] {
    if (write_file) write_file();
  });
  QMenu* options = submenu(nullptr, "f7_option");
  QMenu* views = submenu(options, "graf_open");
  const std::pair<const char*, int> view_items[] = {{"Zeit_press", kViewPressureTime},
                                                     {"zeit_vel", kViewVelocityTime},
                                                     {"Zeit_press_vel", kViewPressureVelocityTime},
                                                     {nullptr, 0},
                                                     {"weg_press", kViewPressureTravel},
                                                     {"weg_vel", kViewVelocityTravel},
                                                     {"weg_press_vel", kViewPressureVelocityTravel}};
  for (const auto& [name, view] : view_items) {
    if (!name) {
      views->addSeparator();
      continue;
    }
    const int v = view;
    connect(add(views, name, true), &QAction::triggered, this, [this, v] {
      if (switch_view) switch_view(v);
    });
  }
  connect(add(options, "moregraph"), &QAction::triggered, this, &ResultsWindow::open_free_diagram);
  options->addSeparator();
  ViewSettings& view = state_.engine.view;
  const std::pair<const char*, bool ViewSettings::*> toggles[] = {{"shozone", &ViewSettings::show_pressure_zones},
                                                                  {"drawmax", &ViewSettings::show_max_pressure_line},
                                                                  {"showactiv", &ViewSettings::show_active_areas}};
  for (const auto& [name, member] : toggles) {
    const auto flag = member;
    connect(add(options, name, true), &QAction::toggled, this, [this, &view, flag](bool on) {
      view.*flag = on;
      refresh();
    });
  }
  QMenu* colours = submenu(options, "acolor");
  for (const char* name : {"ax_l", "ax_r", "ax_ref"}) {
    connect(add(colours, name), &QAction::triggered, this, [this, name] { choose_axis_color(name); });
  }
  connect(add(options, "strichst"), &QAction::triggered, this, [this, &view] {
    view.curve_line_width = view.curve_line_width == 1 ? 2 : 1;
    update_menus();
    refresh();
  });
  connect(add(options, "afonts"), &QAction::triggered, this, &ResultsWindow::choose_diagram_font);
  connect(add(nullptr, "newpic"), &QAction::triggered, this, [this] {
    state_.engine.view.optional_diagram_shown = false;
    refresh();
  });
  QMenu* sort = submenu(nullptr, "ppsort");
  for (const PowderSortKey& key : powder_sort_keys()) {
    const int column = key.column;
    connect(add(sort, std::string(key.item).c_str(), true), &QAction::triggered, this, [this, column] {
      state_.engine.view.powder_table_sort_column = column;
      sort_powder_rows();
    });
  }
  sort->addSeparator();
  const std::pair<const char*, bool> directions[] = {{"upsort", true}, {"downsort", false}};
  for (const auto& [name, ascending] : directions) {
    const bool up = ascending;
    connect(add(sort, name, true), &QAction::triggered, this, [this, up] {
      state_.engine.view.powder_table_sort_ascending = up;
      sort_powder_rows();
    });
  }
  connect(add(nullptr, "toggleunits"), &QAction::triggered, this, [this] {
    state_.engine.units.table_imperial_units = !state_.engine.units.table_imperial_units;
    state_.legend_text.clear();  // rebuilt in the new units
    refresh();
  });
  connect(add(nullptr, "tfont"), &QAction::triggered, this, &ResultsWindow::choose_table_font);
  QMenu* axis = submenu(nullptr, "refaxis");
  const std::pair<const char*, bool> axes[] = {{"rax_weg", false}, {"rax_llen", true}};
  for (const auto& [name, barrel] : axes) {
    const bool b = barrel;
    connect(add(axis, name, true), &QAction::triggered, this, [this, b] {
      state_.engine.view.axis_is_barrel_length = b;
      update_menus();
      refresh();
    });
  }
  connect(options, &QMenu::aboutToShow, this, &ResultsWindow::update_menus);
  update_menus();
}

void ResultsWindow::set_texts() {
  const LanguageReader texts(state_.texts);
  for (auto& [name, a] : actions_) a->setText(QString::fromStdString(texts.value("form7", name)));
  update_menus();
}

// Stale results are said once more as the menu opens, and the table shows
// the stale-result text; the menu opens all the same.
void ResultsWindow::prepare_output_menu() {
  update_menus();
  // The workbook is made of a table, never of a diagram.
  actions_["toexcel"]->setEnabled(!results_outdated(state_.engine) && shows_table());
  if (!results_outdated(state_.engine)) return;
  if (report_outdated_results) report_outdated_results();
  table_->setPlainText(QString::fromStdString(state_.texts.result_outdated_table_text));
}

std::string ResultsWindow::selected_table_text() const {
  QString text = table_->textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  return text.toStdString();
}

bool ResultsWindow::shows_table() const { return stack_->currentWidget() == table_; }

// Check marks and the items that belong to the view on show.
void ResultsWindow::update_menus() {
  const ViewSettings& view = state_.engine.view;
  actions_["filewrite"]->setEnabled(static_cast<bool>(write_file));
  const bool diagram = view.view_mode >= kViewPressureTravel;
  actions_["priout"]->setEnabled(diagram ? static_cast<bool>(print_picture) : static_cast<bool>(print_table));
  actions_["toexcel"]->setVisible(view.excel_menu_on);
  actions_["f7_option"]->setVisible(diagram);
  actions_["toggleunits"]->setVisible(!diagram);
  actions_["tfont"]->setVisible(!diagram);
  // The free diagram has no reference axis.
  actions_["refaxis"]->setVisible(view.view_mode >= kViewPressureTravel &&
                                  view.view_mode <= kViewPressureVelocityTravel && !view.optional_diagram_shown);
  actions_["newpic"]->setVisible(diagram && view.optional_diagram_shown);
  actions_["ppsort"]->setVisible(view.powder_table_mode > 0);
  for (const PowderSortKey& key : powder_sort_keys()) {
    actions_[std::string(key.item)]->setChecked(key.column == view.powder_table_sort_column);
  }
  actions_["upsort"]->setChecked(view.powder_table_sort_ascending);
  actions_["downsort"]->setChecked(!view.powder_table_sort_ascending);
  actions_["shozone"]->setChecked(view.show_pressure_zones);
  actions_["drawmax"]->setChecked(view.show_max_pressure_line);
  actions_["showactiv"]->setChecked(view.show_active_areas);
  actions_["rax_weg"]->setChecked(!view.axis_is_barrel_length);
  actions_["rax_llen"]->setChecked(view.axis_is_barrel_length);
  for (const char* name : {"weg_press", "weg_vel", "weg_press_vel", "Zeit_press", "zeit_vel", "Zeit_press_vel"}) {
    actions_[name]->setChecked(view_presentation(view.view_mode).results_command == name);
  }
  // The line-width item offers the other width.
  const std::string& caption =
      view.curve_line_width == 1 ? state_.texts.bold_lines_menu_text : state_.texts.thin_lines_menu_text;
  if (!caption.empty()) actions_["strichst"]->setText(QString::fromStdString(caption));
}

void ResultsWindow::refresh() {
  update_menus();
  const EngineState& engine = state_.engine;
  const int view = engine.view.view_mode;
  const QString hint = QString::fromStdString(no_results_hint(state_.texts, "\n", engine.view.powder_table_mode));
  if (engine.results_valid || view != failed_view_) failed_remarks_.clear();
  shown_table_ = TextTableView{};
  if (view >= kViewPressureTravel && view <= kViewPressureVelocityTime) {
    stack_->setCurrentWidget(diagram_);
    if (!engine.results_valid) {
      diagram_->show_hint(hint);
      return;
    }
    set_caption(join_title(engine.program_title, state_.texts.diagram_caption_text));
    diagram_->set_model(current_diagram_model());
    return;
  }
  stack_->setCurrentWidget(table_);
  if (!engine.results_valid) {
    // Prose, not a table: it wraps at the window's width, as on the diagram.
    table_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    table_->setPlainText(failed_remarks_.empty() ? hint : QString::fromStdString(failed_remarks_));
    return;
  }
  refresh_table_view();
}

DiagramModel ResultsWindow::current_diagram_model() {
  EngineState& engine = state_.engine;
  DiagramExtras extras;
  extras.legend_texts[0] = current_legend_text(state_);
  extras.comparison = &engine.comparison;
  extras.comparison_color = comparison_color_;
  extras.reference = &state_.reference_curve;
  extras.reference_on = state_.reference_curve_item.checked;
  const ViewSettings& view = engine.view;
  if (!view.optional_diagram_shown) return build_diagram_model(engine, view.view_mode, state_.texts, extras);
  return build_free_diagram_model(engine, view.optional_diagram_x, view.optional_diagram_y, state_.texts, extras);
}

void ResultsWindow::open_free_diagram() {
  if (!free_dialog_) free_dialog_ = new FreeDiagramDialog(state_, font(), this);
  if (show_free_diagram_dialog) {
    show_free_diagram_dialog(*free_dialog_);
  } else {
    free_dialog_->exec();
  }
  // The buttons change only while the dialog is open: the settings keep a copy of the choice.
  ViewSettings& view = state_.engine.view;
  view.optional_diagram_x = free_dialog_->x_quantity();
  view.optional_diagram_y = free_dialog_->y_quantity();
  view.optional_diagram_shown = true;
  refresh();
}

TextTableView ResultsWindow::build_table_view(ExportTable& exported) const {
  const EngineState& engine = state_.engine;
  const WindowTexts form3 = read_window_texts("Form3", state_.texts, engine.program_title);
  const CartridgeWindowReadout readout =
      cartridge_window_readout(engine.load, engine.constants, form3.of("Label23"));
  const QChar point = QLocale().decimalPoint().isEmpty() ? QChar('.') : QLocale().decimalPoint().at(0);
  const char separator = static_cast<char>(point.toLatin1());
  return build_table_view_text(engine, readout, state_.texts, exported, separator);
}

std::string ResultsWindow::results_table_text() const {
  // The export keeps the table of the view on show.
  ExportTable unused;
  return build_table_view(unused).text;
}

void ResultsWindow::refresh_table_view() {
  table_->setLineWrapMode(QPlainTextEdit::NoWrap);
  shown_table_ = build_table_view(state_.export_table);
  set_caption(shown_table_.frame.caption);
  // An unchanged table keeps its scroll position and selection. The box
  // holds each CR LF of the text as one line end.
  const QString text = QString::fromStdString(shown_table_.text);
  if (table_->toPlainText() != QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))) {
    table_->setPlainText(text);
  }
}

void ResultsWindow::sort_powder_rows() {
  std::vector<TableRow>& rows = state_.engine.powder_results.rows;
  // The view and the selection before the rows move, in lines and characters.
  const QFontMetrics metrics(table_->font());
  const int char_width = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
  const int line_height = std::max(1, metrics.lineSpacing());
  const int margin = static_cast<int>(table_->document()->documentMargin());
  const int scrolled_x = table_->horizontalScrollBar()->value();
  TextViewport before;
  before.first_line = table_->verticalScrollBar()->value();
  before.first_char = scrolled_x / char_width;
  before.lines = (table_->viewport()->height() - margin) / line_height;
  before.chars = (table_->viewport()->width() - 2 * margin) / char_width;
  LineSelection selection;
  const QTextCursor cursor = table_->textCursor();
  if (cursor.hasSelection()) {
    const QTextBlock block = table_->document()->findBlock(cursor.selectionStart());
    selection.line = block.blockNumber();
    selection.first = cursor.selectionStart() - block.position();
    selection.end = std::min(cursor.selectionEnd(), block.position() + block.length() - 1) - block.position();
  }
  const std::optional<TableRow> selected_row = selected_table_row(shown_table_, rows, selection);
  const QString text_before = table_->toPlainText();

  sort_powder_results(state_.engine.powder_results, state_.engine.view);
  update_menus();
  refresh();
  // Rows in the same order leave the view as it was.
  if (shown_table_.first_row_line < 0 || table_->toPlainText() == text_before) return;

  const SortedViewPlace place = place_sorted_view(shown_table_, rows, state_.engine.view.powder_table_sort_column,
                                                  before, selection, selected_row);
  if (place.selection.line >= 0) {
    const QTextBlock block = table_->document()->findBlockByNumber(place.selection.line);
    const int last = block.length() - 1;
    QTextCursor select(block);
    select.setPosition(block.position() + std::clamp(place.selection.first, 0, last));
    select.setPosition(block.position() + std::clamp(place.selection.end, 0, last), QTextCursor::KeepAnchor);
    table_->setTextCursor(select);
  }
  table_->verticalScrollBar()->setValue(place.first_line);
  table_->horizontalScrollBar()->setValue(place.first_char == before.first_char ? scrolled_x
                                                                                : place.first_char * char_width);
}

void ResultsWindow::set_caption(const std::string& caption) {
  const QString title = QString::fromStdString(caption);
  setWindowTitle(title);
  // Inside the main window the frame shows the caption.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->setWindowTitle(title);
}

void ResultsWindow::show_failed_run(const std::string& remarks) {
  failed_remarks_ = remarks;
  failed_view_ = state_.engine.view.view_mode;
  refresh();
}

WindowKeyHooks& ResultsWindow::window_keys() { return keys_->hooks; }

QImage ResultsWindow::diagram_image() { return diagram_->grab().toImage(); }

// The table takes what the user selected; the diagram its whole picture.
void ResultsWindow::copy_to_clipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (shows_table()) {
    const std::string selected = selected_table_text();
    if (!check_table_selection(selected, windowTitle().toStdString(), state_.engine.beep_on, state_.texts, notifier_))
      return;
    clipboard->clear();
    clipboard->setText(QString::fromStdString(selected));
    return;
  }
  clipboard->clear();
  clipboard->setImage(diagram_image());
}

void ResultsWindow::print() {
  const LanguageTexts& t = state_.texts;
  const std::string question =
      t.message(kPrintQuestion) + "\n" + t.message(kPrintQuestion + 1) + "\n" + t.message(kPrintQuestion + 2);
  if (notifier_.message({windowTitle().toStdString(), question, MessageIcon::Question, MessageButtons::YesNo}) !=
      MessageAnswer::Yes)
    return;
  if (shows_table()) {
    if (print_table) print_table(*table_);
    return;
  }
  // No mouse on the picture while it prints; it is drawn again afterwards.
  diagram_->setEnabled(false);
  if (print_picture) print_picture(diagram_image());
  diagram_->setEnabled(true);
  refresh();
}

// The table on show as a workbook of its own in the user's documents, opened
// by the desktop; where nothing opens it, the user learns where it is.
void ResultsWindow::export_workbook() {
  ExportTable& exported = state_.export_table;
  const WorkbookChart chart = complete_table_export(state_.engine, state_.tip_edit_mode, exported);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const std::filesystem::path folder =
      std::filesystem::path((documents.isEmpty() ? QDir::homePath() : documents).toStdString()) /
      state_.engine.program_title;
  const std::string stem =
      state_.engine.program_title + " " + QDateTime::currentDateTime().toString("yyyy-MM-dd hh-mm-ss").toStdString();
  notifier_.set_busy(true);
  const SavedWorkbook saved = save_new_workbook(exported, chart, folder, stem);
  notifier_.set_busy(false);
  const LanguageTexts& t = state_.texts;
  if (!saved.result.ok) {
    notifier_.message({state_.engine.program_title, t.message(208) + "\n" + file_problem_text(t, saved.result.problem),
                       MessageIcon::Information, MessageButtons::Ok});
    return;
  }
  const bool opened = open_workbook ? open_workbook(saved.path.string())
                                    : QDesktopServices::openUrl(QUrl::fromLocalFile(
                                          QString::fromStdString(saved.path.string())));
  if (!opened) {
    notifier_.message({state_.engine.program_title, t.message(209) + "\n" + saved.path.string(),
                       MessageIcon::Information, MessageButtons::Ok});
  }
}

void ResultsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The fonts are asked for once the window is on the screen, not while it is built.
  if (!fonts_applied_) {
    fonts_applied_ = true;
    QTimer::singleShot(0, this, &ResultsWindow::apply_fonts);
  }
}

void ResultsWindow::apply_fonts() {
  fonts_applied_ = true;
  ViewSettings& view = state_.engine.view;
  if (font_available(QString::fromStdString(view.diagram_font_name))) {
    refresh();
  } else {
    QFont preset(QStringLiteral("Arial"));
    preset.setPointSizeF(8.0);
    set_diagram_font(ask_missing_font(kDiagramFontMissing, view.diagram_font_name, preset, FontChoice::Diagram),
                     false);
  }
  QFont table(QString::fromStdString(view.table_font_name));
  table.setPointSizeF(view.table_font_size > 0.0f ? view.table_font_size : 8.0);
  table.setBold(view.table_font_bold != 0.0f);
  if (font_available(table.family())) {
    table_->setFont(table);
    return;
  }
  QFont preset(QStringLiteral("Courier New"));
  preset.setPointSizeF(8.0);
  preset.setBold(true);
  set_table_font(ask_missing_font(kTableFontMissing, view.table_font_name, preset, FontChoice::Table));
}

// Says which font is missing and asks for another until one with a name is
// chosen; Cancel takes the preset.
QFont ResultsWindow::ask_missing_font(int message, std::string& name, const QFont& preset, FontChoice kind) {
  const LanguageTexts& t = state_.texts;
  for (;;) {
    notifier_.message({state_.engine.program_title, t.message(message) + name + "\n" + t.message(kChooseAnotherFont),
                       MessageIcon::None, MessageButtons::Ok});
    const std::optional<QFont> answer = run_font_dialog(preset, kind);
    if (!answer) return preset;
    if (!answer->family().trimmed().isEmpty()) return *answer;
    name = kNoFontName;
  }
}

std::optional<QFont> ResultsWindow::run_font_dialog(const QFont& preset, FontChoice kind) {
  if (choose_font) return choose_font(preset, kind);
  bool ok = false;
  const QFontDialog::FontDialogOptions options =
      kind == FontChoice::Table ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions();
  const QFont font = QFontDialog::getFont(&ok, preset, this, QString(), options);
  return ok ? std::optional<QFont>(font) : std::nullopt;
}

void ResultsWindow::set_table_font(const QFont& font) {
  ViewSettings& view = state_.engine.view;
  view.table_font_name = font.family().toStdString();
  view.table_font_size = static_cast<float>(font.pointSizeF());
  view.table_font_bold = font.bold() ? -1.0f : 0.0f;
  table_->setFont(font);
}

// The name goes to the settings file at once; the style holds for the run,
// and a chosen size until the picture's size changes.
void ResultsWindow::set_diagram_font(const QFont& font, bool keep_size) {
  ViewSettings& view = state_.engine.view;
  view.diagram_font_name = font.family().toStdString();
  view.diagram_font_bold = font.bold();
  view.diagram_font_italic = font.italic();
  warn_ini_write_failure(state_.texts,
                         write_ini_value(kConstantsSection, "pict_font_nam", view.diagram_font_name,
                                         state_.files.settings_file),
                         state_.files.settings_file, notifier_);
  refresh();
  if (keep_size) diagram_->set_chosen_font_points(font.pointSizeF());
}

void ResultsWindow::choose_diagram_font() {
  ViewSettings& view = state_.engine.view;
  // Sizes from 7 points to one point per 400 twips of the picture's smaller side.
  const double smaller_twips = std::min(diagram_->width(), diagram_->height()) * 15.0;
  const double largest = std::max(8.0, std::round(smaller_twips / 400.0));
  const double current = diagram_->model().font_points > 0.0 ? diagram_->model().font_points
                                                             : std::max(8.0, smaller_twips / 600.0);
  for (;;) {
    QFont preset(QString::fromStdString(view.diagram_font_name));
    preset.setPointSizeF(current);
    preset.setBold(view.diagram_font_bold);
    preset.setItalic(view.diagram_font_italic);
    const std::optional<QFont> chosen = run_font_dialog(preset, FontChoice::Diagram);
    if (!chosen) break;  // cancelled: nothing changes
    if (chosen->family().trimmed().isEmpty()) {
      view.diagram_font_name = kNoFontName;
      continue;
    }
    QFont font = *chosen;
    font.setPointSizeF(std::clamp(font.pointSizeF(), 7.0, largest));
    set_diagram_font(font, true);
    return;
  }
  refresh();
}

void ResultsWindow::choose_table_font() {
  ViewSettings& view = state_.engine.view;
  for (;;) {
    QFont preset(QString::fromStdString(view.table_font_name));
    preset.setPointSizeF(view.table_font_size > 0.0f ? view.table_font_size : 8.0);
    preset.setBold(view.table_font_bold != 0.0f);
    preset.setItalic(table_->font().italic());
    const std::optional<QFont> chosen = run_font_dialog(preset, FontChoice::Table);
    if (!chosen) return;  // cancelled: nothing changes
    if (chosen->family().trimmed().isEmpty()) {
      view.table_font_name = kNoFontName;
      continue;
    }
    // The table keeps its text; the settings file gets the font with the next save.
    set_table_font(*chosen);
    return;
  }
}

// White is never taken: the curves are drawn on white.
void ResultsWindow::choose_axis_color(const char* item) {
  ViewSettings& view = state_.engine.view;
  const std::string name = item;
  Color& target = name == "ax_l" ? view.left_axis_color : name == "ax_r" ? view.right_axis_color : comparison_color_;
  std::optional<QColor> chosen;
  if (choose_color) {
    chosen = choose_color(qcolor_of(target));
  } else {
    const QColor c = QColorDialog::getColor(qcolor_of(target), this);
    if (c.isValid()) chosen = c;
  }
  if (!chosen) return;
  if (color_of(*chosen) != kWhite) target = color_of(*chosen);
  refresh();
}

// The window's own keys, after those every child window shares.
bool ResultsWindow::own_key(const QKeyEvent& e) {
  const Qt::KeyboardModifiers mods = e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  ViewSettings& view = state_.engine.view;
  if (e.key() == Qt::Key_Escape && view.powder_table_mode == 1) {
    view.powder_table_mode = 0;  // the powder-table run stops before its next powder
    return true;
  }
  if (e.key() == Qt::Key_Tab && mods == Qt::ControlModifier) {
    if (focus_estimates_window) focus_estimates_window();
    return true;
  }
  // The output menu's keys act in the table too, which has copy keys of its own.
  if (mods == Qt::ControlModifier && (e.key() == Qt::Key_S || e.key() == Qt::Key_C || e.key() == Qt::Key_P)) {
    update_menus();
    QAction* item = actions_[e.key() == Qt::Key_S ? "filewrite" : e.key() == Qt::Key_C ? "clip_cop" : "priout"];
    if (item->isEnabled()) item->trigger();
    return true;
  }
  if ((e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) && mods == Qt::NoModifier &&
      !state_.engine.results_valid && placeholder_calculates(view.powder_table_mode) && calculate) {
    calculate();
    return true;
  }
  return false;
}

// The legend lines belong to the standard diagram, which shows them afterwards.
void ResultsWindow::edit_legend_text(int entry) {
  if (entry == 0) current_legend_text(state_);  // the text offered is the one shown
  std::string& text = entry == 0 ? state_.legend_text : state_.engine.comparison.legend_text;
  std::optional<std::string> typed;
  if (ask_text) {
    typed = ask_text(state_.texts.message(123), text);
  } else {
    typed = show_input_box(this, state_.texts.message(123), state_.engine.program_title, text, kInputBoxLine,
                           state_.texts.message(83), state_.settings.tip_width_twips, font())
                .text;
  }
  if (typed) text = *typed;  // cancelling keeps the text
  state_.engine.view.optional_diagram_shown = false;
  refresh();
}

// The mouse on the diagram: read-out, popups, legend lines and axis clicks.
void ResultsWindow::build_readout() {
  readout_ = new DiagramReadout(*diagram_, *this, state_.engine);
  readout_->calculate = [this] {
    if (calculate) calculate();
  };
  readout_->popup_menu = [this](const char* name, QPoint at) {
    if (QAction* a = action(name); a && a->menu()) a->menu()->popup(at);
  };
  readout_->edit_legend = [this](int entry) { edit_legend_text(entry); };
  readout_->seek_goal = [this](double value, int kind) {
    if (seek_goal) seek_goal(value, kind);
  };
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl+S, Ctrl+C and Ctrl+P are this window's output items, not the main
  // window's load save and print nor the table's own copy.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if ((k == Qt::Key_S || k == Qt::Key_C || k == Qt::Key_P) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      event->accept();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && watched == diagram_ && state_.engine.results_valid) {
    // "1" retypes the current run's legend line, "2" the kept run's.
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed == "1" || (typed == "2" && state_.engine.comparison.saved_course_exists)) {
      edit_legend_text(typed == "1" ? 0 : 1);
      return true;
    }
  }
  // The table is rebuilt from the current state whenever it gets the focus.
  if (event->type() == QEvent::FocusIn && watched == table_) refresh();
  // A click on the hint starts the calculation, as far as the hint says so.
  // The diagram's clicks are the read-out's.
  if (event->type() == QEvent::MouseButtonPress && !state_.engine.results_valid && calculate &&
      watched == table_->viewport() && placeholder_calculates(state_.engine.view.powder_table_mode)) {
    calculate();
    return true;
  }
  // Over the hint the table shows an arrow and takes the focus (which shows the hint again).
  if (event->type() == QEvent::MouseMove && watched == table_->viewport()) {
    table_->viewport()->setCursor(state_.engine.results_valid ? Qt::IBeamCursor : Qt::ArrowCursor);
    if (!state_.engine.results_valid && !table_->hasFocus()) table_->setFocus(Qt::MouseFocusReason);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace dravenhol
