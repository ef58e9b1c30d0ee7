// The bullet shape window in its two modes, the coefficient window, and the
// controls of the program that open them.
#include "input/bullet_shape_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/language_file.h"
#include "components/default_state.h"
#include "components/record_lists.h"
#include "counting_services.h"
#include "engine/engine_state.h"
#include "gui_fixture.h"
#include "input/ballistic_coefficients_dialog.h"
#include "input/cartridge_window.h"
#include "program/program_state.h"
#include "program/startup.h"
#include "program_window.h"
#include "recording_notifier.h"
#include "screen_reader.h"
#include "shell/main_window.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

// Fixture building a ProgramState from the shipped data and English texts, with its bullet file
// copied into a temporary home, and opening the bullet shape window on it.
class BulletShapeTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // The temporary folder must exist before any path below is built on it.
    ASSERT_TRUE(home.isValid());
    const std::string source = DRAVENHOL_SOURCE_DIR;
    // The bullet file is a copy: saving and deleting write to it.
    const std::string bullets = home.path().toStdString() + "/bullets.bul";
    fs::copy_file(source + "/data/bullets/dravnfw.bul", bullets);
    state.files.base_folder = home.path().toStdString() + "/";
    state.files.settings_file = state.files.base_folder + "dravnfw.set";
    // The stems end with a dot: a file name is the stem with an extension added, as the "bu$" file
    // checked later is.
    state.files.bullet_file_stem = home.path().toStdString() + "/bullets.";
    state.files.cartridge_file_stem = source + "/data/calibers/dravnfw.";
    state.files.powder_file_stem = source + "/data/powders/dravnfw.";
    set_language_file(state.texts, source + "/lan/dh_english.lan");
    read_language_texts(state.texts);
    // Component files are read before the default state is set from them.
    read_startup_component_files(state, notifier);
    TooltipSettings tooltips;
    set_default_state(state.engine, tooltips, notifier);
    state.engine.startup_phase = false;
    // Results start valid so a test can see an edit clear them, and the checks recorded during
    // set-up are cleared so later checks see only the test's own.
    state.engine.results_valid = true;
    notifier.checks.clear();
  }
  void TearDown() override {
    // The window is destroyed before the GUI fixture tears down.
    dialog.reset();
    GuiFixture::TearDown();
  }

  CurrentLoad& load() { return state.engine.load; }
  void open(BulletShapeMode mode) {
    // The modal window is announced to the fixture by name before it is made.
    expect_modal("FormTail");
    dialog = std::make_unique<BulletShapeDialog>(state, notifier, mode, QApplication::font());
    dialog->show();
    dialog->activateWindow();
    // Pending events run so showing and activation have taken effect before the test types.
    QApplication::processEvents();
  }
  NumericBox* box(const char* name) const { return dialog->box(QString::fromLatin1(name)); }
  std::string text(const char* name) const { return box(name)->text().toStdString(); }
  // A user's edit: the box has the focus while its text changes.
  void type(const char* name, const char* value) {
    NumericBox* b = box(name);
    // The box gets the focus first, so the window treats the text change as a user's edit and not
    // its own update.
    b->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    b->setText(QString::fromLatin1(value));
  }
  int position_of(const std::string& name) const {
    const ComponentList& list = state.tables.bullet_list;
    for (int i = 0; i < list.size(); ++i) {
      if (list.items[static_cast<std::size_t>(i)].text == name) return i;
    }
    // -1 when no list item has that text.
    return -1;
  }
  void key(QWidget* target, int code, Qt::KeyboardModifiers mods) {
    // Only the key press is sent, no release, leaving the modifier as the last key the window saw.
    QKeyEvent press(QEvent::KeyPress, code, mods);
    QApplication::sendEvent(target, &press);
  }

  QTemporaryDir home;
  ProgramState state;
  RecordingNotifier notifier;
  std::unique_ptr<BulletShapeDialog> dialog;
};

TEST_F(BulletShapeTest, TailOnlyModeEditsTheConeAndOkChecksIt) {
  load().bullet_tail_type = TailType::BoatTail;
  load().bullet_diameter_in = 0.308;
  open(BulletShapeMode::tail_only);
  EXPECT_FALSE(dialog->findChild<QWidget*>("Frame2")->isVisible());
  EXPECT_TRUE(dialog->button("konusok")->isVisible());
  for (const char* hidden : {"konusexit", "delitm", "additm"}) EXPECT_FALSE(dialog->button(hidden)->isVisible()) << hidden;
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Dravenhol - Bullet shape");
  EXPECT_TRUE(state.engine.results_valid);  // opening is no edit

  // 0.308 in is 7.823 mm, so a large diameter of 7.85 is above the bullet and OK must refuse it.
  type("cone_dia_Dm", "7.85");  // 0.03 mm above the bullet
  type("cone_diam", "6.6");
  type("cone_lenmm", "2.49");
  // An edit in the tail-only mode clears results_valid.
  EXPECT_FALSE(state.engine.results_valid);
  // 6.6 mm / 25.4 = 0.2598 in, shown with three decimals.
  EXPECT_EQ(text("cone_diin"), "0.260");  // the twin follows in its own mask
  EXPECT_DOUBLE_EQ(load().tail_cone_small_diameter_mm, 6.6);
  dialog->press_ok();
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The refusal is message 53, and the window stays open.
  EXPECT_EQ(notifier.messages[0].text, state.texts.message(53));
  EXPECT_TRUE(dialog->isVisible());

  type("cone_dia_Dm", "7.82");
  // The angle is atan(((7.82 - 6.6) / 2) / 2.49) = atan(0.245), about 13.77°, shown as 13.8.
  EXPECT_EQ(dialog->angle_label()->text().toStdString(), " 13.8 °");
  dialog->press_ok();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(load().tail_checked);
  // An accepted OK checks the tail box and reports "TAIL=on" to the notifier.
  EXPECT_EQ(notifier.checks.back(), "TAIL=on");
  EXPECT_DOUBLE_EQ(load().tail_cone_large_diameter_mm, 7.82);
}

// An inverted cone, which OK refuses, shows no angle; made a cone again, and
// in the full mode fitted to a wider bullet, it shows its angle as before.
TEST_F(BulletShapeTest, ATailTheWindowRefusesShowsNoAngle) {
  load().bullet_tail_type = TailType::BoatTail;
  load().bullet_diameter_in = 0.308;
  open(BulletShapeMode::tail_only);
  type("cone_dia_Dm", "6.6");
  type("cone_diam", "7.82");
  type("cone_lenmm", "2.49");
  // A small diameter above the large one makes an inverted cone: the angle label is empty.
  EXPECT_EQ(dialog->angle_label()->text().toStdString(), "");
  dialog->press_ok();
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, state.texts.message(53));
  type("cone_diam", "6.6");
  // Equal diameters (6.6 and 6.6) give a cylinder and an angle of 0.
  EXPECT_EQ(dialog->angle_label()->text().toStdString(), " 0 °");
  type("cone_dia_Dm", "7.82");
  EXPECT_EQ(dialog->angle_label()->text().toStdString(), " 13.8 °");
  dialog->press_ok();
  EXPECT_FALSE(dialog->isVisible());

  // The large diameter 0.3 mm above the bullet: no angle until the bullet is as wide.
  load().tail_cone_large_diameter_mm = 8.12;
  // 8.12 mm is above the 7.823 mm bullet, so no angle shows yet.
  open(BulletShapeMode::full);
  EXPECT_EQ(dialog->angle_label()->text().toStdString(), "");
  type("gdiam", "8.12");
  // With the bullet at 8.12 mm: atan(((8.12 - 6.6) / 2) / 2.49) = atan(0.305), about 16.97°, shown
  // as 17.0.
  EXPECT_EQ(dialog->angle_label()->text().toStdString(), " 17.0 °");
}

TEST_F(BulletShapeTest, FlatBaseZeroesAndLocksTheConeAndOkClearsTheTailBox) {
  load().bullet_tail_type = TailType::FlatBase;
  load().tail_checked = true;
  open(BulletShapeMode::tail_only);
  // All six cone boxes, in mm and in inches, are zero and look read-only for a flat base.
  for (const char* name : {"cone_lenmm", "cone_diam", "cone_dia_Dm", "cone_diin", "cone_dia_Din", "cone_lenin"}) {
    EXPECT_EQ(text(name), "0.000") << name;
    EXPECT_TRUE(box(name)->has_read_only_look()) << name;
  }
  EXPECT_EQ(dialog->angle_label()->text().toStdString(), " 0 °");
  // The flat-base button, index 2, is the one checked.
  EXPECT_TRUE(dialog->tail_button(2)->isChecked());
  dialog->press_ok();
  EXPECT_FALSE(load().tail_checked);
  // OK with a flat base clears the tail box and shows no message.
  EXPECT_TRUE(notifier.messages.empty());
}

// A screen reader chooses the tail type without a click: the cone boxes follow.
TEST_F(BulletShapeTest, TheConeBoxesFollowTheTailTypeHoweverItIsChosen) {
  load().bullet_tail_type = TailType::BoatTail;
  open(BulletShapeMode::tail_only);
  ASSERT_FALSE(box("cone_lenmm")->has_read_only_look());
  // The toggle changes the radio button without a click, and the load and boxes must still follow.
  toggle_as_screen_reader(dialog->tail_button(2));
  EXPECT_EQ(load().bullet_tail_type, TailType::FlatBase);
  EXPECT_TRUE(box("cone_lenmm")->has_read_only_look());
  EXPECT_EQ(text("cone_lenmm"), "0.000");
  toggle_as_screen_reader(dialog->tail_button(1));
  EXPECT_FALSE(box("cone_lenmm")->has_read_only_look());
}

TEST_F(BulletShapeTest, FullModeCancelGivesBackTailAndDiameter) {
  load().bullet_tail_type = TailType::BoatTail;
  load().tail_cone_large_diameter_mm = 7.82;
  load().tail_cone_small_diameter_mm = 6.6;
  load().tail_cone_length_mm = 2.49;
  load().bullet_diameter_in = 0.308;
  // The tail and diameter taken before opening, for comparison after Cancel.
  const TailSnapshot before = take_tail_snapshot(load());
  open(BulletShapeMode::full);
  EXPECT_TRUE(dialog->findChild<QWidget*>("Frame2")->isVisible());
  EXPECT_FALSE(dialog->button("konusok")->isVisible());
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Dravenhol - Bullet database");

  dialog->tail_button(2)->click();  // flat base
  type("gdiam", "7.0");
  EXPECT_EQ(load().bullet_tail_type, TailType::FlatBase);
  // The diameter typed in mm is held in inches: 7.0 / 25.4.
  EXPECT_NEAR(load().bullet_diameter_in, 7.0 / 25.4, 1e-12);
  // Cancel in the full mode puts back every field of the snapshot.
  dialog->button("konusexit")->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(load().bullet_tail_type, before.type);
  EXPECT_EQ(load().tail_cone_large_diameter_mm, before.large_mm);
  EXPECT_EQ(load().tail_cone_small_diameter_mm, before.small_mm);
  EXPECT_EQ(load().tail_cone_length_mm, before.length_mm);
  EXPECT_EQ(load().bullet_diameter_in, before.bullet_diameter_in);
  EXPECT_TRUE(load().tail_checked);
  EXPECT_TRUE(state.engine.results_valid);  // the full mode edits no load
}

TEST_F(BulletShapeTest, LeavingTheInchDiameterOutOfRangeBeepsAndLeavesNoHint) {
  // Beeps are switched on, and the box's beep below is replaced by a counter.
  state.engine.beep_on = true;
  open(BulletShapeMode::full);
  int beeps = 0;
  box("gdiaz")->beep = [&beeps] { ++beeps; };
  type("gdiaz", "0.308");
  box("gelenz")->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(beeps, 0);
  // Typing may already beep, so the count is taken here and only the beep on leaving is counted
  // against it.
  type("gdiaz", "30");  // above 24 in
  const int typed = beeps;
  box("gelenz")->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(beeps, typed + 1);
  // The value left out of range shows red and its limits box is hidden.
  EXPECT_EQ(box("gdiaz")->text_color(), kRed);
  EXPECT_FALSE(box("gdiaz")->limits_box()->isVisible());
}

TEST_F(BulletShapeTest, SavedRecordComesBackWhenChosenAndCtrlChoiceDeletes) {
  open(BulletShapeMode::full);
  TypeAheadCombo* name = dialog->name_combo();
  // The record count before the save, to see exactly one added.
  const int records = state.tables.bullet_records.count();
  dialog->tail_button(0)->click();  // boat tail
  type("ggrain", "180");
  type("gelenz", "1.344");
  type("gdiaz", "0.308");
  type("cone_diam", "6.6");
  type("cone_dia_Dm", "7.82");
  type("cone_lenmm", "2.49");
  type("bicao", "0.507");
  name->setEditText(QStringLiteral("Test bullet 180"));
  key(name, Qt::Key_Shift, Qt::ShiftModifier);  // Shift last: the name stays
  dialog->button("additm")->click();
  ASSERT_EQ(state.tables.bullet_records.count(), records + 1);
  EXPECT_EQ(name->currentText().toStdString(), "Test bullet 180");
  const ComponentRecord& saved = state.tables.bullet_records.records.back();
  // Fields are saved as text in fixed formats: "6.60" with two decimals, and inch values without
  // the leading zero.
  EXPECT_EQ(saved[1], "180");
  EXPECT_EQ(saved[2], "1.344");
  EXPECT_EQ(saved[3], "6.60");
  EXPECT_EQ(saved[7], "2");
  EXPECT_EQ(saved[8], ".308");
  EXPECT_EQ(saved[9], ".507");
  // Saving writes the "bu$" file beside the bullet file.
  EXPECT_TRUE(fs::exists(state.files.bullet_file_stem + "bu$"));
  const int position = position_of("Test bullet 180");
  ASSERT_GE(position, 0);

  // Chosen again after another record: the boxes show the record.
  dialog->choose_record(0);
  // Record 0 first, so the boxes must change to show the saved record.
  dialog->choose_record(position);
  EXPECT_EQ(text("ggrain"), "180.0");
  EXPECT_EQ(text("gdiaz"), "0.308");
  EXPECT_EQ(text("cone_dia_Dm"), "7.82");
  EXPECT_EQ(text("bicao"), "0.507");
  EXPECT_EQ(text("start_p").empty(), false);

  // Ctrl held: the record is shown, then deleted after the question.
  key(name, Qt::Key_Control, Qt::ControlModifier);
  // The combo's index is set and the record chosen with Ctrl held; the record goes from both the
  // records and the list.
  name->setCurrentIndex(position);
  dialog->choose_record(position);
  EXPECT_EQ(state.tables.bullet_records.count(), records);
  EXPECT_EQ(position_of("Test bullet 180"), -1);
  // The last message, the question, has OK and Cancel buttons.
  EXPECT_EQ(notifier.messages.back().buttons, MessageButtons::OkCancel);
}

TEST_F(BulletShapeTest, MultipleCoefficientsLockTheSingleBoxes) {
  // A table of two coefficients, the second without a velocity.
  load().bullet_bc_table = {{0.5, 2500}, {0.45, 0}};
  open(BulletShapeMode::full);
  // With more than one coefficient the single boxes are locked and show row 1's value.
  EXPECT_TRUE(box("bicao")->has_read_only_look());
  EXPECT_EQ(text("bicao"), "0.500");
  EXPECT_EQ(text("bmetro"), "0.509");

  // The coefficient window clears the table: the boxes unlock and show row 1.
  dialog->run_coefficients = [](BallisticCoefficientsDialog& d) {
    d.clear_all();
    d.icao_box(1)->setFocus();
    d.icao_box(1)->setText(QStringLiteral("0.4"));
    d.press_ok();
  };
  expect_modal("FormBC");
  // The button opens the coefficient window, so the modal was announced before the click.
  dialog->button("bcdef")->click();
  EXPECT_FALSE(box("bicao")->has_read_only_look());
  EXPECT_EQ(text("bicao"), "0.400");
  // Row 2 of the work table is cleared to 0 by the coefficient window.
  EXPECT_EQ(dialog->work_table().icao[2], 0.0);
}

// ------------------------------------------------------------ the coefficient window

class CoefficientsTest : public BulletShapeTest {
 protected:
  // The table is passed by reference: the window writes into it while the user types.
  void open_bc(BcWorkTable& table) {
    expect_modal("FormBC");
    bc = std::make_unique<BallisticCoefficientsDialog>(state, notifier, table, QApplication::font());
    bc->show();
    bc->activateWindow();
    QApplication::processEvents();
  }
  void TearDown() override {
    bc.reset();
    BulletShapeTest::TearDown();
  }
  std::unique_ptr<BallisticCoefficientsDialog> bc;
};

TEST_F(CoefficientsTest, ShowsTheTableAndHoldsWhatTheBoxesShow) {
  BcWorkTable table;
  table.fill_from({{0.5, 2500}, {0.45, 2000}, {0.4, 1500}, {0.35, 0}});
  open_bc(table);
  EXPECT_EQ(bc->windowTitle().toStdString(), "Dravenhol - Ballistic coefficients");
  EXPECT_EQ(bc->metro_box(1)->text().toStdString(), "0.509");
  EXPECT_EQ(bc->fps_box(1)->text().toStdString(), "2500");
  // 2500 fps shows as 762 m/s.
  EXPECT_EQ(bc->mps_box(1)->text().toStdString(), "762");
  // Row 5 lies past the filled rows and shows 0.000.
  EXPECT_EQ(bc->icao_box(5)->text().toStdString(), "0.000");
  // A row without a velocity shows 0 in both units, as every velocity box would.
  EXPECT_EQ(bc->fps_box(4)->text().toStdString(), "0");
  EXPECT_EQ(bc->mps_box(4)->text().toStdString(), "0");
  // The held fps is the shown 762 m/s converted back: 762 × 3.280839895, about 2499.99, not the
  // 2500 given.
  EXPECT_NEAR(table.velocity_fps[1], 762.0 * 3.280839895, 1e-9);  // held as the m/s box shows it

  // Four decimals typed: the Metro box follows, the typed value is held until the box is left.
  bc->icao_box(1)->setFocus();
  QApplication::processEvents();
  bc->icao_box(1)->setText(QStringLiteral("0.4567"));
  EXPECT_EQ(bc->metro_box(1)->text().toStdString(), "0.465");
  // While typing, the table holds all four decimals.
  EXPECT_NEAR(table.icao[1], 0.4567, 1e-12);
  bc->ok_button()->setFocus();
  QApplication::processEvents();
  // Leaving the box rounds it to three decimals, and the table takes the rounded value.
  EXPECT_EQ(bc->icao_box(1)->text().toStdString(), "0.457");
  EXPECT_NEAR(table.icao[1], 0.457, 1e-12);
}

TEST_F(CoefficientsTest, OkStaysOpenOnABrokenRuleAndClosesOnAValidTable) {
  BcWorkTable table;
  // Row 2's velocity (2500) is above row 1's (2000), which OK refuses.
  table.fill_from({{0.5, 2000}, {0.45, 2500}, {0.4, 0}});
  open_bc(table);
  bc->press_ok();
  EXPECT_TRUE(bc->isVisible());
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The message is built from messages 128, 129 and 130 with the two row numbers between them, and
  // the focus goes to row 2's velocity box.
  EXPECT_EQ(notifier.messages[0].text,
            state.texts.message(128) + " 2" + state.texts.message(129) + " 1" + state.texts.message(130));
  EXPECT_TRUE(bc->fps_box(2)->hasFocus());
  // Alt+F4 presses OK: still open.
  QKeyEvent alt_f4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
  QApplication::sendEvent(bc->fps_box(2), &alt_f4);
  EXPECT_TRUE(bc->isVisible());

  // 2600 for row 1 puts its velocity above row 2's 2500, and OK closes the window as accepted.
  bc->fps_box(1)->setText(QStringLiteral("2600"));
  bc->press_ok();
  EXPECT_FALSE(bc->isVisible());
  EXPECT_EQ(bc->result(), QDialog::Accepted);
}

// ------------------------------------------------------------ opened by the program

class BulletCommandsTest : public BulletShapeTest {
 protected:
  void SetUp() override {
    BulletShapeTest::SetUp();
    // The main program window is opened on the same state with counting services.
    window = open_program_window(state, services);
  }
  void TearDown() override {
    window.reset();
    BulletShapeTest::TearDown();
  }
  // Runs `start` and answers the bullet shape window it opens.
  BulletShapeMode opened_mode(const std::function<void()>& start) {
    expect_modal("FormTail");
    std::optional<BulletShapeMode> mode;
    // start() blocks in the modal loop, so a timer polls every 10 ms for the bullet shape window
    // and answers it once.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (auto* d = qobject_cast<BulletShapeDialog*>(QApplication::activeModalWidget()); d && !mode) {
        mode = d->mode();
        // The tail-only window is closed with OK, the full one with Cancel.
        if (*mode == BulletShapeMode::tail_only) {
          d->press_ok();
        } else {
          d->press_cancel();
        }
      }
    });
    timer.start();
    start();
    EXPECT_TRUE(mode.has_value());
    // If no window was seen the test has failed already; tail_only is only a return value.
    return mode.value_or(BulletShapeMode::tail_only);
  }

  CountingServices services;
  std::unique_ptr<MainWindow> window;
};

TEST_F(BulletCommandsTest, TailBoxOpensTheTailAndBulletDataTheWholeWindow) {
  load().bullet_tail_type = TailType::FlatBase;
  // The tail check box of the cartridge window opens the tail-only mode.
  auto* tail = window->cartridge_window()->findChild<QCheckBox*>("TAIL");
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(opened_mode([&] { tail->click(); }), BulletShapeMode::tail_only);
  EXPECT_FALSE(tail->isChecked());  // a flat base clears the box

  EXPECT_TRUE(window->has_command("bull_dat"));
  EXPECT_EQ(opened_mode([&] { window->run_command("bull_dat"); }), BulletShapeMode::full);

  // Without a bullet file the command opens nothing.
  state.files.bullet_file_stem.clear();
  window->run_command("bull_dat");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace dravenhol::test
