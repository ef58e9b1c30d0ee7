// The results window: the standard diagram of the view or the text table of
// the shot course, the load table or the powder table (with its sort menu),
// and the hint that starts a calculation while no valid result exists.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/notifier.h"
#include "results/course_table.h"
#include "results/diagram_layout.h"
#include "widgets/window_keys_widget.h"

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStackedLayout;

namespace dravenhol {

struct ProgramState;
class DiagramWidget;
class DiagramReadout;
class FreeDiagramDialog;

// Which font a font dialog asks for: the table's offers fixed-pitch fonts only.
enum class FontChoice { Diagram, Table };

class ResultsWindow : public QWidget {
  Q_OBJECT
 public:
  ResultsWindow(ProgramState& state, Notifier& notifier, QWidget* parent = nullptr);

  // Shows the current view: diagram (views 1 to 6) or the text table of the
  // view (shot course, load table or powder table), or the hint while the
  // results are stale.
  void refresh();
  // After a failed run: the diagram is cleared and a shown table holds the
  // remarks until the view changes or a run succeeds.
  void show_failed_run(const std::string& remarks);
  // Enter or a click on the hint starts a calculation through this hook.
  std::function<void()> calculate;
  // A click on a diagram axis: the goal seek for the value (in the unit shown
  // on the axis, rounded to three significant digits) and the goal kind.
  std::function<void(double value, int kind)> seek_goal;
  // A view item of the window: the host switches the view as its own items do.
  std::function<void(int view)> switch_view;
  // The charge window to the front.
  std::function<void()> show_charge_window;
  // The output menu's file item (Ctrl+S): the host saves the table's
  // selection or the diagram. Unset: the item is disabled.
  std::function<void()> write_file;
  // The output menu opens on results that no longer belong to the inputs:
  // the host says so before the table shows the stale-result text.
  std::function<void()> report_outdated_results;
  // The print command (after its question): the diagram's picture printed
  // fitted to the page after the printer dialog, or the table's whole text in
  // its font. Unset: the print item is disabled.
  std::function<void(const QImage& picture)> print_picture;
  std::function<void(const QPlainTextEdit& table)> print_table;
  // The Excel item's workbook, once saved, handed to the desktop's
  // spreadsheet program; false when nothing opened it. Empty: the desktop's
  // own way of opening a file.
  std::function<bool(const std::string& path)> open_workbook;
  // The font and colour dialogs. A font without a family stands for a dialog
  // that returned no name; nullopt for Cancel. Empty: the platform's dialogs.
  std::function<std::optional<QFont>(const QFont& preset, FontChoice kind)> choose_font;
  std::function<std::optional<QColor>(const QColor& preset)> choose_color;
  // The free diagram's quantity dialog, shown modally until its OK. Empty:
  // the dialog's own modal loop.
  std::function<void(FreeDiagramDialog& dialog)> show_free_diagram_dialog;
  // The diagram as the picture shows it (clipboard, picture file, print).
  QImage diagram_image();
  // The table and diagram fonts of the settings on the table and the
  // picture; a font the system does not have is asked for.
  void apply_fonts();
  // The table's selected text, line breaks as CR LF.
  std::string selected_table_text() const;
  // The whole text table of the results on show, as the table view would
  // show it (the shot course behind a diagram), line breaks as CR LF.
  std::string results_table_text() const;
  bool shows_table() const;
  // Asks for a legend line (prompt, current text); nullopt when cancelled.
  // Empty: the standard input box.
  std::function<std::optional<std::string>(const std::string& prompt, const std::string& current)> ask_text;
  // The keys every child window shares; Ctrl+Tab goes to the estimates window.
  WindowKeyHooks& window_keys();
  std::function<void()> focus_estimates_window;
  // Reads the menu captions from the language file.
  void set_texts();
  QAction* action(const std::string& name) const;
  DiagramWidget* diagram() const { return diagram_; }
  QPlainTextEdit* table() const { return table_; }
  DiagramReadout* readout() const { return readout_; }
  // Made at the first free diagram of the run; null before.
  FreeDiagramDialog* free_diagram_dialog() const { return free_dialog_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build_menus();
  void build_readout();
  // True when the key was one of the window's own.
  bool own_key(const QKeyEvent& event);
  void edit_legend_text(int entry);
  void update_menus();
  // The output menu as it opens.
  void prepare_output_menu();
  // Rebuilds the text table the view asks for and the export table with it.
  void refresh_table_view();
  TextTableView build_table_view(ExportTable& exported) const;
  // The sort menu's key or direction chosen: reorders the powder table.
  void sort_powder_rows();
  void set_caption(const std::string& caption);
  // The output menu's items.
  void copy_to_clipboard();
  void print();
  void export_workbook();
  // The quantity dialog, then the free diagram of its choice.
  void open_free_diagram();
  // The free diagram of the dialog's choice, or the standard diagram of the view.
  DiagramModel current_diagram_model();
  // The font menus and the colour items.
  void choose_diagram_font();
  void choose_table_font();
  void choose_axis_color(const char* item);
  QFont ask_missing_font(int message, std::string& name, const QFont& preset, FontChoice kind);
  std::optional<QFont> run_font_dialog(const QFont& preset, FontChoice kind);
  void set_table_font(const QFont& font);
  void set_diagram_font(const QFont& font, bool keep_size);
  ProgramState& state_;
  Notifier& notifier_;
  QMenuBar* menu_bar_ = nullptr;
  std::map<std::string, QAction*> actions_;
  QStackedLayout* stack_ = nullptr;
  DiagramWidget* diagram_ = nullptr;
  DiagramReadout* readout_ = nullptr;
  QPlainTextEdit* table_ = nullptr;
  FreeDiagramDialog* free_dialog_ = nullptr;
  WindowKeys* keys_ = nullptr;
  // Where the shown text table's rows and columns stand; no rows while the
  // table shows something else.
  TextTableView shown_table_;
  std::string failed_remarks_;
  int failed_view_ = -99;
  bool fonts_applied_ = false;
  // The kept run's colour belongs to the window: a new window starts dark green.
  Color comparison_color_;
};

}  // namespace dravenhol
