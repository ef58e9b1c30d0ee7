/*
 * Exercises the main window and two of its parts in four fixtures. MainWindowTest builds a
 * MainWindow straight from a context over its own EngineState and checks menu items, commands, the
 * toolbar's button looks, zoom, layouts and closing. ProgramToolbar runs the whole program through
 * RunningProgram to check a tool button whose menu item is hidden. EstimatesPanelTest builds
 * EstimatesPanel widgets on their own to test the remarks box and the notice it shows.
 * MenuKeysTest opens a full program window with CountingServices and checks where Ctrl+A goes,
 * depending on which control has the focus.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include "base/ini.h"
#include "counting_services.h"
#include "base/language_file.h"
#include "components/default_state.h"
#include "engine/engine_state.h"
#include "gui_fixture.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "program/program_state.h"
#include "program_window.h"
#include "running_program.h"
#include "program/menu_tree.h"
#include "results/estimates_widget.h"
#include "shell/toolbar_widget.h"
#include "test_texts.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>

namespace dravenhol::test {
namespace {

// Each test gets a fresh window over its own EngineState and TaggedTexts, so a command run in one
// test leaves nothing behind for the next.
class MainWindowTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    MainWindowContext context;
    context.engine = &engine;
    context.texts = &texts;
    // Captions come back as "section:key", so a test can see which key an item asked for: rech's
    // caption reads "frmMAIN:rech".
    context.window_text = [](const std::string& section, const std::string& key) { return section + ":" + key; };
    // Closing the program only counts the call here, so CloseRequestGoesToExit can check the
    // request was routed while the window stays up.
    context.exit_program = [this] { ++exit_calls; };
    window = std::make_unique<MainWindow>(context);
    // A fixed size gives the layout and zoom tests the same starting area on every run.
    window->resize(1280, 800);
    window->show();
    // The starting load is set only after the window exists, because it is handed the window's
    // notifier.
    set_starting_load(engine, window->notifier());
  }
  void TearDown() override {
    // The window is destroyed before the fixture's own teardown, while everything it was built on
    // still exists.
    window.reset();
    GuiFixture::TearDown();
  }

  EngineState engine;
  TaggedTexts texts;
  std::unique_ptr<MainWindow> window;
  int exit_calls = 0;
};

TEST_F(MainWindowTest, EveryMenuItemExistsWithItsCaptionKey) {
  for (std::string_view name : main_menu_item_names()) {
    QAction* a = window->action(std::string(name));
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->objectName().toStdString(), name);
  }
  EXPECT_EQ(window->action("rech")->text().toStdString(), "frmMAIN:rech");
  EXPECT_EQ(window->action("russisch")->text().toStdString(), "frmMAIN:russian");
  // This caption does not go through the section:key lookup; it is a fixed text with its access
  // key.
  EXPECT_EQ(window->action("oneproz")->text().toStdString(), "&1%");
  EXPECT_EQ(window->action("lab_sav")->shortcut(), QKeySequence("Ctrl+S"));
}

TEST_F(MainWindowTest, CommandsWithoutTheirWindowAreDisabledNotSilent) {
  for (std::string_view name : main_menu_item_names()) {
    QAction* a = window->action(std::string(name));
    // Items that open a submenu carry no command of their own, so they are left out of the check.
    if (a->menu()) continue;
    if (!window->has_command(std::string(name))) {
      EXPECT_FALSE(a->isEnabled()) << name;
    }
  }
  EXPECT_TRUE(window->action("rech")->isEnabled());
  EXPECT_EQ(window->toolbar()->button(3)->look(), ButtonLook::Disabled);
}

TEST_F(MainWindowTest, CalculationShowsResultsAndViewSwitchPressesItsButton) {
  // The startup phase is cleared before calculating, as every calculating test in this file does.
  engine.startup_phase = false;
  ASSERT_TRUE(window->run_command("rech"));
  EXPECT_TRUE(engine.results_valid);
  EXPECT_FALSE(engine.estimates.Vnull.empty());
  auto* estimates = window->findChild<EstimatesPanel*>("Form5");
  ASSERT_NE(estimates, nullptr);
  auto* vnull = estimates->findChild<QWidget*>("Vnull");
  ASSERT_NE(vnull, nullptr);

  window->run_command("weg_press");
  EXPECT_EQ(engine.view.view_mode, kViewPressureTravel);
  EXPECT_TRUE(window->action("weg_press")->isChecked());
  // The pressed button belongs to the chosen view; its neighbour returns to the raised look, as in
  // a radio group.
  EXPECT_EQ(window->toolbar()->button(11)->look(), ButtonLook::Pressed);
  EXPECT_EQ(window->toolbar()->button(10)->look(), ButtonLook::Raised);
  EXPECT_TRUE(engine.results_valid);  // diagram views keep the results
  // Layout 1 is set first so the screenshot always shows the same arrangement.
  window->set_window_layout(1);
  screenshot(*window, "main_window");
}

TEST_F(MainWindowTest, PressureUnitRewritesResultsWithoutNewRun) {
  engine.startup_phase = false;
  window->run_command("rech");
  const std::string bar = engine.estimates.Mgas;
  window->run_command("mpas");
  // Switching to MPa divides the bar figure by ten, e.g. 4300 bar becomes 430 MPa, and 430 × 10 is
  // again 4300; the tolerance of 10 absorbs rounding in the displayed strings.
  EXPECT_NEAR(std::stod(bar), std::stod(engine.estimates.Mgas) * 10, 10.0);
  EXPECT_TRUE(engine.results_valid);
}

TEST_F(MainWindowTest, ZoomScalesTheFixedWindowsAndTheirControls) {
  engine.startup_phase = false;
  const double tall = window->layout_size('y');
  const double wide = window->layout_size('x');
  auto* estimates = window->findChild<EstimatesPanel*>("Form5");
  auto* box = estimates->findChild<QWidget*>("Vnull");
  const int box_width = box->width();
  // Both factors are 1.5; the 60-pixel tolerance leaves room for frames and rounding that do not
  // scale.
  window->arrange_child_windows(1.5, 1.5, false);
  EXPECT_NEAR(window->layout_size('y'), tall * 1.5, 60.0);
  EXPECT_NEAR(window->layout_size('x'), wide * 1.5, 60.0);
  EXPECT_GT(box->width(), box_width);
  // Degenerate factors scale nothing rather than collapsing the windows.
  window->arrange_child_windows(0.0, -1.0, false);
  // The layout still has its 1.5 scale, so the zero and negative factors changed nothing.
  EXPECT_NEAR(window->layout_size('y'), tall * 1.5, 60.0);
}

TEST_F(MainWindowTest, ComparisonRunIsKeptOnlyWithValidResultsAndRemoved) {
  // Without valid results, keeping a comparison run must store nothing.
  window->run_command("savecalc");
  EXPECT_FALSE(engine.comparison.saved_course_exists);
  engine.startup_phase = false;
  window->run_command("rech");
  ASSERT_TRUE(engine.results_valid);
  window->run_command("savecalc");
  EXPECT_TRUE(engine.comparison.saved_course_exists);
  window->run_command("delcalc");
  EXPECT_FALSE(engine.comparison.saved_course_exists);
}

// Fitting the windows to the main window sizes them where they stand; only
// the side-by-side layout moves them.
TEST_F(MainWindowTest, StartupLayoutFitsWithoutPlacingSideBySide) {
  engine.startup_phase = true;
  QMdiSubWindow* cartridge = window->child(Window::Cartridge);
  QMdiSubWindow* charge = window->child(Window::Charge);
  cartridge->move(40, 30);
  charge->move(60, 90);
  // A size no fit would give, so that the fit shows in the size.
  cartridge->resize(120, 90);
  const double tall = window->layout_size('y');
  StartupLayout fit;
  fit.fit_to_main_window = true;
  // Fitting may change sizes but must leave both windows where the test put them.
  window->apply_startup_layout(fit);
  EXPECT_EQ(cartridge->pos(), QPoint(40, 30));
  EXPECT_EQ(charge->pos(), QPoint(60, 90));
  // The layout's height differs from before, which shows the fit did take place.
  EXPECT_NE(window->layout_size('y'), tall);

  StartupLayout tiles;
  tiles.side_by_side = true;
  window->apply_startup_layout(tiles);
  EXPECT_EQ(cartridge->pos(), QPoint(0, 0));
  // Side by side, the charge window starts exactly where the cartridge window ends.
  EXPECT_EQ(charge->pos(), QPoint(cartridge->width(), 0));
}

// Every tool button pressed and released in turn, as a user's left click:
// a disabled button stays disabled, and its picture shows no colour.
TEST_F(MainWindowTest, ToolButtonsPressedInTurnLeaveDisabledButtonsDisabled) {
  engine.startup_phase = false;
  ASSERT_TRUE(window->run_command("rech"));
  ToolbarWidget* toolbar = window->toolbar();
  // Collects the indices of the 22 tool buttons that now have the disabled look.
  const auto disabled = [&] {
    std::vector<int> off;
    for (int i = 0; i < 22; ++i) {
      if (toolbar->button(i)->look() == ButtonLook::Disabled) off.push_back(i);
    }
    return off;
  };
  const std::vector<int> before = disabled();
  // Buttons whose commands are not built yet: open load, import.
  for (int i : {0, 20}) EXPECT_NE(std::find(before.begin(), before.end(), i), before.end()) << i;
  for (int i = 0; i < 22; ++i) {
    ToolButtonBox* b = toolbar->button(i);
    const QPointF at(b->width() / 2.0, b->height() / 2.0);
    // The pair of events a left click produces is sent straight to each button in turn, from index
    // 0 to 21.
    QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    QApplication::sendEvent(b, &release);
    // After every single press, each button that was disabled at the start must still look
    // disabled and still refuse input.
    for (int off : before) {
      EXPECT_EQ(toolbar->button(off)->look(), ButtonLook::Disabled) << "after button " << i << ": " << off;
      EXPECT_FALSE(toolbar->button(off)->isEnabled()) << "after button " << i << ": " << off;
    }
  }
  for (int off : before) {
    const QImage picture = toolbar->button(off)->grab().toImage();
    int coloured = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        // Saturation is on Qt's 0–255 scale; grey pixels have saturation 0, so any pixel above 40
        // means the disabled picture kept its colour.
        if (picture.pixelColor(x, y).saturation() > 40) ++coloured;
      }
    }
    EXPECT_EQ(coloured, 0) << "button " << off;
  }
}

TEST_F(MainWindowTest, CloseRequestGoesToExit) {
  // close() returns false because the close is refused; the request only reaches exit_program.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(exit_calls, 1);
  EXPECT_TRUE(window->isVisible());
}

// Runs the whole program, so what is offered depends on what was found at start, such as the
// design program.
class ProgramToolbar : public RunningProgram {};

// Without the design program its import item leaves the File menu at start:
// its tool button, only another way to the item, is disabled with it, also
// when the toolbar is laid out again; a press runs nothing.
TEST_F(ProgramToolbar, TheButtonOfAHiddenItemIsDisabled) {
  run([](ProgramState& state, MainWindow& window) {
    ASSERT_FALSE(state.design_program_found);
    ASSERT_FALSE(window.action("lab_tfm")->isVisible());
    ToolButtonBox* import = window.toolbar()->button(20);
    // Button 20 is tied to the hidden import item, so the test checks the same command that the
    // menu hides.
    ASSERT_STREQ(kToolButtonCommands[20], "lab_tfm");
    for (const bool on : {false, true}) {
      // The item is checked before its command runs, so the command sees the new state; running it
      // off and then on lays the toolbar out twice.
      window.action("symbonoff")->setChecked(on);
      ASSERT_TRUE(window.run_command("symbonoff"));
    }
    EXPECT_EQ(import->look(), ButtonLook::Disabled);
    EXPECT_FALSE(import->isEnabled());
    // A file dialog opened by the press would be an unexpected window.
    click(import);
    // The weapon button beside it, whose item is offered, works.
    EXPECT_EQ(window.toolbar()->button(21)->look(), ButtonLook::Raised);
  });
}

TEST_F(MainWindowTest, ChildWindowsHaveNoCloseBox) {
  for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates, Window::Results}) {
    QMdiSubWindow* sub = window->child(w);
    ASSERT_NE(sub, nullptr);
    // Without the close hint the child windows cannot be closed one by one from their title bars.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  }
}

}  // namespace
}  // namespace dravenhol::test

namespace dravenhol::test {
namespace {

// The panels here are built on their own, without a main window or an engine.
class EstimatesPanelTest : public GuiFixture {};

TEST_F(EstimatesPanelTest, RemarksBoxEnlargesByClickAndKeyAndComesBack) {
  // The text lookup returns empty strings, so no language file is needed.
  EstimatesPanel panel([](const std::string&, const std::string&) { return std::string(); });
  panel.resize(panel.sizeHint());
  panel.show();
  EstimatesView view;
  view.merker = "remarks";
  panel.show_values(view);
  auto* remarks = panel.findChild<QWidget*>("merker");
  ASSERT_NE(remarks, nullptr);
  EXPECT_FALSE(panel.remarks_enlarged());
  panel.enlarge_remarks();
  EXPECT_TRUE(panel.remarks_enlarged());
  panel.restore_remarks();
  EXPECT_FALSE(panel.remarks_enlarged());
  // A notice enlarges the box just as the enlarge call does, and restore_remarks undoes both.
  panel.show_notice_in_remarks("NOTICE");
  EXPECT_TRUE(panel.remarks_enlarged());
  panel.restore_remarks();
  EXPECT_FALSE(panel.remarks_enlarged());
}

// The notice after the first acceptance shows whole, in yellow on red, and
// leaves the maximum pressure in sight, also after the evaluation brought
// page 1 forward; the remarks come back in their own font afterwards.
TEST_F(EstimatesPanelTest, TheNoticeShowsWholeBelowTheMaximumPressure) {
  // The real English language file supplies both the notice text (through LanguageTexts) and the
  // panel's captions (through IniReader).
  const std::string english = std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan";
  LanguageTexts texts;
  set_language_file(texts, english);
  read_language_texts(texts);
  const IniReader file(english);
  EstimatesPanel panel([&file](const std::string& section, const std::string& key) { return file.value(section, key); });
  panel.set_texts();
  const QSize natural = panel.sizeHint();
  // The panel's natural size, shrunk and enlarged, must all leave the notice whole and the
  // pressure row clear.
  for (const double scale : {1.0, 0.85, 1.4}) {
    SCOPED_TRACE(scale);
    panel.resize((QSizeF(natural) * scale).toSize());
    panel.show();
    EstimatesView view;
    view.Mgas = "4300";
    view.Mgaspsi = "62366";
    view.merker = "remarks";
    view.muzzle_frame_in_front = true;
    panel.show_values(view);
    auto* remarks = panel.findChild<QPlainTextEdit*>("merker");
    ASSERT_NE(remarks, nullptr);
    // The box's own font is saved so it can be compared after the notice is gone.
    const QFont own = remarks->font();
    panel.show_notice_in_remarks(QString::fromStdString(texts.notice_banner_text));
    panel.show_values(view);  // the first evaluation comes while the notice shows
    QApplication::processEvents();
    EXPECT_TRUE(panel.remarks_enlarged());
    EXPECT_EQ(remarks->palette().color(QPalette::Text), QColor(255, 255, 0));
    EXPECT_EQ(remarks->palette().color(QPalette::Base), QColor(255, 0, 0));
    // A scroll maximum of 0 means the whole notice fits without scrolling.
    EXPECT_EQ(remarks->verticalScrollBar()->maximum(), 0) << "the notice is cut";
    // Nothing lies over the notice, and the notice lies over none of the pressure row.
    const QRect notice = remarks->geometry();
    // Points 4 pixels inside the corners, and the centre, probe the notice's area while staying
    // off its border.
    for (const QPoint at : {notice.topLeft() + QPoint(4, 4), notice.center(), notice.bottomRight() - QPoint(4, 4)}) {
      QWidget* shown = panel.childAt(at);
      EXPECT_TRUE(shown == remarks || remarks->isAncestorOf(shown)) << at.x() << "," << at.y();
    }
    for (const char* name : {"Label1", "Mgas", "Mgaspsi", "lblCmbPress", "psi1"}) {
      QWidget* w = panel.findChild<QWidget*>(name);
      ASSERT_NE(w, nullptr) << name;
      EXPECT_FALSE(w->geometry().intersects(notice)) << name;
      // The widget found at each control's centre must be that control itself, so nothing is laid
      // over it.
      EXPECT_EQ(panel.childAt(w->geometry().center()), w) << name;
    }
    panel.restore_remarks();
    EXPECT_FALSE(panel.remarks_enlarged());
    EXPECT_EQ(remarks->font(), own);
    EXPECT_EQ(remarks->toPlainText(), "remarks");
  }
}

TEST_F(EstimatesPanelTest, PendingNoticeShowsOnceOnActivation) {
  EstimatesPanel panel([](const std::string&, const std::string&) { return std::string(); });
  panel.resize(panel.sizeHint());
  int asked = 0;
  // Only the first request returns a notice; later ones get an empty string, which must not
  // enlarge the box.
  panel.take_pending_notice = [&] { return ++asked == 1 ? QString("NOTICE") : QString(); };
  QFocusEvent focus(QEvent::FocusIn);
  QApplication::sendEvent(&panel, &focus);
  EXPECT_TRUE(panel.remarks_enlarged());
  panel.restore_remarks();
  QApplication::sendEvent(&panel, &focus);
  EXPECT_FALSE(panel.remarks_enlarged());
}

}  // namespace
}  // namespace dravenhol::test

namespace dravenhol::test {
namespace {

class MenuKeysTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // A full program window with counting services, so the key shortcuts work as they do in the
    // running program.
    window = open_program_window(state, services);
    set_starting_load(state.engine, window->notifier());
    // The charge window is filled from the load so its boxes hold text that can be selected.
    window->charge_window()->fill_from_load();
    state.engine.startup_phase = false;
    window->activateWindow();
    // Key clicks only reach the shortcuts once the window is active, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    window.reset();
    GuiFixture::TearDown();
  }
  // Returns null whenever the burning-function window is not open.
  QWidget* burning_window() const { return window->findChild<QWidget*>("Form9"); }

  ProgramState state;
  CountingServices services;
  std::unique_ptr<MainWindow> window;
};

// Ctrl+A is the desktop's select-all in every text box of the child windows,
// and the keys typed next go into the box; on any other control, a locked
// pick list among them, it opens the burning-function window, as the Window
// menu says.
TEST_F(MenuKeysTest, CtrlASelectsTheTextOfATextBoxAndOpensTheBurningWindowElsewhere) {
  EXPECT_EQ(window->action("abbrandfunktion")->shortcut(), QKeySequence("Ctrl+A"));
  const std::pair<QWidget*, const char*> boxes[] = {{window->cartridge_window(), "Glenz"},
                                                    {window->cartridge_window(), "Bnam"},
                                                    {window->charge_window(), "MPgn"}};
  for (const auto& [form, name] : boxes) {
    SCOPED_TRACE(name);
    QWidget* box = form->findChild<QWidget*>(name);
    ASSERT_NE(box, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(box);
    // For an editable pick list the keys go to its line edit, and "308" gives it text to select.
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
      edit = combo->lineEdit();
      combo->setEditText("308");
    }
    ASSERT_NE(edit, nullptr);
    box->setFocus(Qt::OtherFocusReason);
    // With the cursor at the start and nothing selected, a full selection can only come from
    // Ctrl+A.
    edit->setCursorPosition(0);
    ASSERT_FALSE(edit->text().isEmpty());
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText().toStdString(), edit->text().toStdString());
    EXPECT_EQ(burning_window(), nullptr);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "12");
    // Typing replaced the whole selection, which proves the text was selected and the box kept the
    // focus.
    EXPECT_EQ(edit->text().toStdString(), "12");
  }

  // The cartridge window's OK button, and the powder list while its values are locked.
  const std::pair<QWidget*, const char*> others[] = {{window->cartridge_window(), "Patdef"},
                                                     {window->charge_window(), "PulvDat"}};
  for (const auto& [form, name] : others) {
    SCOPED_TRACE(name);
    QWidget* control = form->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr);
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NE(burning_window(), nullptr);
    EXPECT_TRUE(burning_window()->isVisible());
    // The window opened from the powder list stays open, because the last part of the test uses
    // its boxes.
    if (name != std::string("PulvDat")) {
      burning_window()->findChild<QPushButton*>("vivabb")->click();
      // The closed window is deleted only when posted deletions run; without this line it would
      // still be found by name.
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_EQ(burning_window(), nullptr);
    }
  }

  // The burning-function window's own boxes select their text too.
  auto* ba = burning_window()->findChild<QLineEdit*>("box_ba");
  ASSERT_NE(ba, nullptr);
  ba->setFocus(Qt::OtherFocusReason);
  ba->setCursorPosition(0);
  QTest::keyClick(ba, Qt::Key_A, Qt::ControlModifier);
  // Inside the burning-function window, Ctrl+A selects the box's text instead of opening the
  // window again.
  EXPECT_EQ(ba->selectedText().toStdString(), ba->text().toStdString());
  EXPECT_TRUE(ba->hasFocus());
}

}  // namespace
}  // namespace dravenhol::test
