// The main window: menu bar, toolbar, notice banner and the child windows in
// a multiple-document area. Every close request goes to the exit procedure.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/file_dialog_request.h"
#include "base/input_box.h"
#include "engine/calculation.h"
#include "printing/printer_canvas.h"
#include "program/child_layout.h"
#include "program/window_placement.h"
#include "widgets/notifier_widget.h"
#include "widgets/window_keys_widget.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace dravenhol {

enum class ComponentKind;
struct ComponentFileContext;
struct EngineState;
struct LoadFileContext;
struct ProgramState;
class LanguageTexts;
class LanguageFileChooser;
class ToolbarWidget;
enum class ButtonLook;
class EstimatesPanel;
class ChargeWindow;
class ProgramPrinter;
class QtPrinterCanvas;
struct PrintContext;
class CartridgeWindow;
class ResultsWindow;
class Tooltips;
enum class ComponentKind;

// What the main window reads and calls of the rest of the program.
struct MainWindowContext {
  ProgramState* program = nullptr;
  EngineState* engine = nullptr;       // program->engine
  const LanguageTexts* texts = nullptr;  // program->texts
  // The text of key in section of the current language file; "" when missing.
  std::function<std::string(const std::string& section, const std::string& key)> window_text;
  // Hooks of the program: exit with its question; the settings writer.
  std::function<void()> exit_program;
  std::function<void()> save_settings;
  std::function<void()> show_notice;
  // After a language switch: the window texts are read anew.
  std::function<void()> language_switched;
  LanguageFileChooser* language_chooser = nullptr;
  RunServices* services = nullptr;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowContext context);
  ~MainWindow() override;

  WidgetNotifier& notifier() { return notifier_; }
  QAction* action(const std::string& name) const;
  ToolbarWidget* toolbar() const { return toolbar_; }
  QMdiArea* mdi_area() const { return mdi_; }
  QMdiSubWindow* child(Window window) const;
  ChargeWindow* charge_window() const { return charge_window_; }
  CartridgeWindow* cartridge_window() const { return cartridge_window_; }
  // The tooltips and their timer (Timer1); null without a program state.
  Tooltips* tooltips() const { return tooltips_; }
  // The one printer of the run; nullptr without a program state.
  ProgramPrinter* printer() const { return printer_.get(); }
  // The program's own input box (print title and comment); tests replace it.
  InputBoxAnswer input_box(const std::string& prompt, const std::string& title, const std::string& default_text,
                           int mode);
  ShowInputBox input_box_hook;
  // The printer font dialog: the font chosen (an empty name when none), or
  // nullopt when cancelled. Unset: the standard font dialog.
  std::function<std::optional<PrinterFont>(const PrinterFont& initial)> printer_font_dialog_hook;
  // Asks whether another printer font shall be chosen, then shows the font
  // dialog; 0 when a font was taken, 32755 when cancelled after the question.
  int choose_printer_font(bool ask_first);
  bool ask_choose_printer_font();
  // Message 16, the number and the text.
  void report_printer_error(const std::string& text, int number);
  // Busy: the hourglass and the page being printed in the caption; else the
  // normal caption.
  void show_print_status_caption(bool busy, int page);

  // Re-reads every caption from the language file.
  void set_texts();
  // The notice banner: the text, or hidden when switched off.
  void set_banner(const QString& text, bool off);
  // Shows the view and results state on menus, toolbar and child windows.
  void show_view_state();
  // Checks the one menu item of the load table's step.
  void show_charge_step(std::string_view checked_item);
  // Checks the item of the burning-rate band; none before a band was chosen.
  void show_ba_tolerance();
  // The input box of the step commands (prompt, title, proposed answer);
  // nullopt when cancelled. Unset: the standard input box.
  std::function<std::optional<std::string>(const std::string& prompt, const std::string& title,
                                           const std::string& proposed)>
      ask_text;
  // The program's own file dialog, shown modally over this window; tests
  // replace it with a script.
  FileDialogWindow file_dialog_window;
  // The folder browser (prompt, start folder); nullopt when cancelled.
  // Unset: the standard folder browser.
  std::function<std::optional<std::string>(const std::string& prompt, const std::string& start)> choose_folder_hook;
  // While a powder table runs the window takes no input and shows the no-drop
  // pointer; Escape (stop_powder_table) still reaches it.
  void begin_powder_table_run();
  void end_powder_table_run();
  // Escape in the results windows: stops a powder table while one is computed, and nothing else.
  void stop_powder_table();
  // The progress line of a running powder table in the results window's table.
  void show_table_progress(const std::string& line);
  // Start-up: the child windows stay hidden until they are laid out and filled.
  void hide_child_windows();
  // The reference-curve item: enabled only for a complete curve.
  void show_reference_curve_state();
  void show_results();
  void show_failed_run(const std::string& remarks);
  // The tail check boxes of the cartridge and quick-start windows: the bullet
  // shape window in its tail-only mode, shown modally; afterwards the
  // cartridge geometry is recomputed. Nothing while code fills boxes.
  void show_bullet_shape_dialog();
  // While the burning-function editor is open: the load's powder in its boxes.
  void show_powder_in_burning_window();
  // Runs a menu or toolbar command by its item name; false when it has no handler yet.
  bool run_command(const std::string& name);
  bool has_command(const std::string& name) const { return handlers_.count(name) != 0; }
  // Recent-file item `index` at the end of the File menu; nullptr before it exists.
  QAction* recent_file_item(int index) const;
  // The item leaves its menu; a tool button that runs it is disabled with it.
  void hide_item(const std::string& name);
  // The screen font of the settings on the input windows.
  void apply_screen_font();
  // Check marks that mirror the settings read at start.
  void apply_settings();
  // Shows and lays out the toolbar, or hides it.
  void show_toolbar(bool on);
  // Places the four child windows: 1 side by side, 2 cascaded, 3 side by side
  // moved up by the banner's height. Every window is set to its normal state
  // first; a results window the user maximised stays so where that is kept.
  void set_window_layout(int layout, bool keep_maximised_results = false);
  // The child-window layout's size in twips: "y" the cartridge window over
  // the results-and-estimates window, "x" the cartridge window beside the charge window.
  double layout_size(char axis) const;
  // Scales the three fixed-size child windows; with fit they take the size
  // their contents need, and the results window the room left. The zoomed
  // size is kept in the settings.
  void arrange_child_windows(double height_factor, double width_factor, bool fit);
  // Start-up: the saved positions and the layout of the last run.
  void restore_placement(const QRect& work_area);
  // The whole main window, frame included, inside the desktop's work area.
  void keep_inside_work_area();
  // Whether the main window, frame included, covers the work area: this
  // program's maximised state.
  bool covers_work_area() const;
  // Start-up, once the results window was first shown: maximised again when
  // the user left it so.
  void restore_results_state();
  // Start-up: fitted to the main window, or scaled by the saved size and then
  // side by side, as the last run left it.
  void apply_startup_layout(const StartupLayout& layout);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  RunServices& services();
  void exit_program() {
    if (context_.exit_program) context_.exit_program();
  }
  void fit_banner();
  void place_areas();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void build_menus();
  void build_children();
  void wire_input_windows();
  void show_additional_load_data();
  // The primer and lot data dialog, modal over this window; the commands that
  // ask for the additional load data first call it while they are switched on.
  void show_primer_dialog();
 public:
  // The quick-start window, modal; start-up shows it while it is switched on.
  void show_quick_start();

 private:
  void register_handlers();
  void register_program_handlers();
  void register_layout_handlers();
  // The File menu's load-file, import and results-file commands and the
  // recent-file items (file_commands_window.cpp).
  void register_file_handlers();
  // The printer, printer font and print title commands and the Print
  // submenu (print_commands_window.cpp).
  void register_print_handlers();
  void update_print_menu();
  // The common road of a print-out: the dialogs and prompts, the data page,
  // then content, in one print job.
  void run_print_command(const std::function<void(PrintContext&, QtPrinterCanvas&)>& content);
  // The Data menu and its tool buttons (data_commands_window.cpp).
  void register_data_handlers();
  // A file command of data_file_commands.h with this window's file dialog;
  // true when a file was read or written. The windows that show the kind
  // refresh themselves.
  bool run_data_file_command(bool (*command)(ComponentFileContext&, FileDialogContext&, ComponentKind),
                             ComponentKind kind);
  // Collecting one calibre and the one-calibre view (caliber_commands_window.cpp).
  void register_caliber_handlers();
  void collect_caliber(ComponentKind kind);
  void toggle_caliber_view_command();
  std::optional<std::string> choose_folder(const std::string& prompt, const std::string& start);
  // Toolbar button 19: pressed with the one-calibre picture while the view is on.
  void show_caliber_view_button(bool pressed);
  // The bullet shape and coefficient windows (bullet_commands_window.cpp).
  void register_bullet_handlers();
  QFont input_font() const;
  // The weapon dialog (weapon_commands_window.cpp).
  void register_weapon_handlers();
  // Black powder, recoil, bore friction and the unit converter
  // (calculator_commands_window.cpp).
  void register_calculator_handlers();
  // The cartridge record editor (editor_commands_window.cpp).
  void register_editor_handlers();
  // The primer and lot data, the quick start and the cartridge picture
  // (load_data_commands_window.cpp).
  void register_load_data_handlers();
  // The tooltips, the ttips switch and the tip-file chooser (tooltip_commands_window.cpp).
  void register_tooltip_handlers();
  // The burning-function editor (src/shell/burning_commands_window.cpp).
  void register_burning_handlers();
  QMdiSubWindow* open_burning_window();
  // The keys every child window shares.
  WindowKeyHooks child_window_keys();
  // The request, the window and the report environment for a file command.
  FileDialogContext file_dialog_context();
  LoadFileContext load_file_context();
  // A load file just opened goes to the top of the recent-file list, its
  // items and the settings file.
  void add_recent_load_file(const std::string& stem);
  void rebuild_recent_menu();
  void add_recent_item(QAction* item);
  void open_recent_item(int index);
  // After a load was read: the input windows and the results show it.
  void show_read_load();
  void save_results_file(bool table_only);
  bool confirm_window_resize();
  void show_resize_notice();
  void clear_fit_windows();
  // A window placed otherwise than a fit left it: the fit's tick goes.
  void leave_fit();
  // The fixed-size child windows at the size their contents need, enlarged
  // by the saved layout's zoom where the client area has room for it; their
  // contents are made smaller where the area cannot hold them at all.
  void fit_child_windows_to_contents();
  // The fixed windows' sizes as they stand, and as their contents ask.
  FixedWindowSizes fixed_window_sizes() const;
  FixedWindowSizes natural_window_sizes() const;
  PixelSize client_area() const;
  // The results window around the smallest diagram it is laid out with, or
  // around the size the user gave it where that is larger.
  PixelSize least_results_size() const;
  PixelSize wanted_results_size() const;
  // The fixed windows' font: the screen font times `scale`.
  void apply_content_scale(double scale);
  // The contents as large as the client area allows, at most at the screen font.
  void choose_content_scale();
  // Side by side without changing sizes; a maximised results window stays so.
  void place_side_by_side(int layout = 1);
  // Windows the user placed stay where they are, moved into the client area.
  void keep_children_inside();
  // Geometry the program gives the results window, not the user.
  void set_results_geometry(const QRect& rect);
  void zoom_child_windows(double height_factor, double width_factor);
  double save_layout_size(char axis, double base);
  // `size` in twips, kept within half and twice `base`, written to the settings file.
  double store_layout_size(char axis, double size, double base);
  void update_file_menu();
  // The language items: each offered while its file is there, the one in use alone checked.
  void show_language_items();
  void update_extras_menu();
  void update_window_menu();
  // The calculate command; true when a calculation ran.
  bool calculate();
  // A click or Enter on the results window's placeholder: the check and the
  // calculation at once, not the calculate command's OK, which after another
  // cartridge only asks for the charge.
  void calculate_from_results();
  void switch_view(int mode);
  // The results window in front with the keys in its table.
  void focus_results_table();
  void register_table_handlers();
  void show_powder_table_setup();
  void uncheck_reference_curve();
  std::optional<std::string> ask(const std::string& prompt, const std::string& title, const std::string& proposed);
  void set_checked(const std::string& name, bool checked);
  void set_enabled(const std::string& name, bool enabled);
  void on_results_valid(bool valid);
  // Tool buttons 1 and 17 as the results' state and button 2 allow.
  void show_results_buttons(bool valid);
  bool powder_button_enabled() const;
  bool recoil_offered() const;
  // While the burning-function window is open, the bullet, cartridge and
  // black-powder items and their tool buttons are locked; unlocked they take
  // back their looks, with button 17 following the results since.
  void lock_main_menus(bool locked);

  MainWindowContext context_;
  WidgetNotifier notifier_;
  QMdiArea* mdi_ = nullptr;
  ToolbarWidget* toolbar_ = nullptr;
  QLabel* banner_ = nullptr;
  QWidget* top_ = nullptr;
  EstimatesPanel* estimates_ = nullptr;
  ChargeWindow* charge_window_ = nullptr;
  ResultsWindow* results_window_ = nullptr;
  // Ctrl+Alt+P and Ctrl+Alt+C in the program's windows.
  PrintHotkeys* print_keys_ = nullptr;
  CartridgeWindow* cartridge_window_ = nullptr;
  QLabel* results_placeholder_ = nullptr;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::map<Window, QMdiSubWindow*> children_;
  std::map<std::string, std::function<void()>> handlers_;
  std::vector<QAction*> recent_items_;  // menrecfil_array
  std::map<int, ButtonLook> locked_button_looks_;  // empty while nothing is locked
  bool toolbar_laid_out_ = false;
  std::string charge_step_item_;  // the checked step item, given back when a step question is cancelled
  QObject* escape_filter_ = nullptr;  // lives while a powder table runs
  std::unique_ptr<ProgramPrinter> printer_;
  Tooltips* tooltips_ = nullptr;
  // The screen font of the settings, and the share of it the fixed child
  // windows show while the client area is too small for them.
  QFont screen_font_;
  bool screen_font_set_ = false;
  double content_scale_ = 1.0;
  // The size the user gave the results window by hand; fitting the other
  // windows to the screen leaves it that room.
  std::optional<QSize> results_kept_;
  std::optional<QSize> results_restored_;
  bool results_maximised_saved_ = false;
  // The screen is too small: the results window stands over the input windows' edge.
  bool results_covers_inputs_ = false;
  int placing_results_ = 0;
  // The child window the user pressed the mouse on, and where it stood then.
  QObject* pressed_child_ = nullptr;
  QRect pressed_child_place_;
};

}  // namespace dravenhol
