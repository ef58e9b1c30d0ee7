// The calculators as a user meets them: opened from the main window's
// commands, filled from the load, and handing back what they change.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "base/ini.h"
#include "base/language_file.h"
#include "base/window_texts.h"
#include "calculators/black_powder_dialog.h"
#include "calculators/bore_friction_dialog.h"
#include "calculators/recoil_dialog.h"
#include "calculators/unit_converter_dialog.h"
#include "engine/engine_state.h"
#include "program/program_state.h"
#include "sample_program_fixture.h"
#include "screen_reader.h"
#include "typing.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

class CalculatorsTest : public SampleProgramFixture {
 protected:
  CalculatorsTest() : SampleProgramFixture("dravenhol-calc-", ComponentKind::gun) {}
  void SetUp() override {
    // The English texts and the shipped black powders, before the sample program starts.
    const std::string source = DRAVENHOL_SOURCE_DIR;
    set_language_file(state.texts, source + "/lan/dh_english.lan");
    read_language_texts(state.texts);
    state.settings.black_powder_file_stem = source + "/data/powders/dravnfw.";
    SampleProgramFixture::SetUp();
  }
};

TEST_F(CalculatorsTest, BlackPowderStartsFromTheLoadAndEstimatesByMillersRule) {
  LoadBoxTexts load{{"buldinch", "0.451"}, {"buldinmm", "11.46"}, {"Llenz", "30.0"}, {"Llenm", "762.0"},
                    {"Bwgn", "225.0"},     {"Bwgm", "14.58"},     {"MPgn", "100.0"}, {"MPgm", "6.48"}};
  expect_modal("FormBP");
  BlackPowderDialog d(state, notifier, load, QApplication::font());
  ASSERT_TRUE(d.load_powders());
  d.show();
  QApplication::processEvents();
  // Sorted by name, only whole records.
  ASSERT_GE(d.powder_list()->count(), 5);
  for (int i = 1; i < d.powder_list()->count(); ++i) {
    EXPECT_LE(d.powder_list()->itemText(i - 1).toLower(), d.powder_list()->itemText(i).toLower());
  }
  const auto choose = [&](const QString& name) {
    const int i = d.powder_list()->findText(name);
    ASSERT_GE(i, 0) << name.toStdString();
    d.powder_list()->setCurrentIndex(i);
    emit d.powder_list()->activated(i);
  };
  choose("Fine grain 3F black powder  R C S M");
  d.kind_button(0)->click();
  // The stored values come from the last box of each pair: 14.58 g is 225.0 grains.
  type(d.k_box(), "1150");
  EXPECT_EQ(d.velocity_box(true)->text(), "1623");
  EXPECT_EQ(d.velocity_box(false)->text(), "495");
  screenshot(d, "black_powder");

  // A substitute for conical bullets only: kind 1 is taken, kinds 0 and 2 are off, the hint shows.
  choose("Sugar-based substitute  C S");
  EXPECT_TRUE(d.kind_button(1)->isChecked());
  EXPECT_FALSE(d.kind_button(0)->isEnabled());
  EXPECT_FALSE(d.kind_button(2)->isEnabled());
  EXPECT_FALSE(d.round_ball_frame()->isEnabled());
  EXPECT_EQ(d.k_box()->text(), "1675");
  EXPECT_TRUE(d.hint_strip()->isVisible());
  EXPECT_TRUE(d.hint_label()->text().endsWith("145 grains"));  // 100 / 0.69
  screenshot(d, "black_powder_substitute");
  type(d.box("MPgn"), "60");
  EXPECT_TRUE(d.hint_label()->text().endsWith("87 grains"));

  // A ball diameter typed in millimetres weighs the ball into the grain box.
  choose("Fine grain 3F black powder  R C S M");
  EXPECT_FALSE(d.hint_strip()->isVisible());
  d.kind_button(0)->click();
  type(d.box("buldinmm"), "10.16");
  EXPECT_EQ(d.box("buldinch")->text(), "0.400");
  EXPECT_EQ(d.box("Bwgn")->text(), "96.0");

  // No bullet mass: no figure stays.
  type(d.box("Bwgn"), "0");
  EXPECT_EQ(d.velocity_box(true)->text(), "");
  EXPECT_EQ(d.velocity_box(false)->text(), "");
}

// A screen reader chooses the weapon kind without a click: the round ball's
// frame follows the kind all the same.
TEST_F(CalculatorsTest, BlackPowderKindFollowsItsOptionsState) {
  expect_modal("FormBP");
  BlackPowderDialog d(state, notifier, {}, QApplication::font());
  ASSERT_TRUE(d.load_powders());
  d.show();
  const int fine = d.powder_list()->findText("Fine grain 3F black powder  R C S M");
  ASSERT_GE(fine, 0);
  d.powder_list()->setCurrentIndex(fine);
  emit d.powder_list()->activated(fine);
  d.kind_button(0)->click();
  ASSERT_TRUE(d.round_ball_frame()->isEnabled());
  toggle_as_screen_reader(d.kind_button(1));
  EXPECT_FALSE(d.round_ball_frame()->isEnabled());
  toggle_as_screen_reader(d.kind_button(0));
  EXPECT_TRUE(d.round_ball_frame()->isEnabled());
}

TEST_F(CalculatorsTest, BlackPowderNoticeAreaComesBackToItsThanksAndWarning) {
  expect_modal("FormBP");
  BlackPowderDialog d(state, notifier, {}, QApplication::font());
  ASSERT_TRUE(d.load_powders());
  d.show();
  QApplication::processEvents();
  const QString resting = d.notice_area()->toPlainText();
  EXPECT_TRUE(resting.startsWith("The K factors")) << resting.toStdString();
  EXPECT_TRUE(resting.contains("WARNING"));
  d.notice_area()->setPlainText("scrolled away");
  d.notice_area()->setFocus();
  d.k_box()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(d.notice_area()->toPlainText(), resting);
}

TEST_F(CalculatorsTest, BoreFrictionSetsTheLoadsPressureAndSwitchAndRefusesAbove30Mpa) {
  open_main_window();
  set_pressure_unit(state.engine.units, true);
  state.engine.load.bore_friction_on = false;
  state.engine.load.step_resolution = StepResolution::Normal;
  ASSERT_TRUE(window->action("borefriction")->isEnabled());
  act_in_command_window<BoreFrictionDialog>("borefriction", "FormBorefrict", [&](BoreFrictionDialog& d) {
    screenshot(d, "bore_friction");
    type(d.box(FrictionBox::metric), "5");
    EXPECT_EQ(d.box(FrictionBox::psi)->text(), "726");
    d.on_button()->click();
    type(d.box(FrictionBox::metric), "31");
    d.ok_button()->click();
    EXPECT_TRUE(d.isVisible());  // refused; the metric box flagged
    EXPECT_NE(d.box(FrictionBox::metric)->text_color(), kBlack);
    type(d.box(FrictionBox::metric), "5");
    d.ok_button()->click();
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_DOUBLE_EQ(state.engine.load.friction_pressure_pa, 5e6);
  EXPECT_TRUE(state.engine.load.bore_friction_on);
  EXPECT_EQ(state.engine.load.step_resolution, StepResolution::High);
  EXPECT_TRUE(window->action("borefriction")->isChecked());
  EXPECT_TRUE(window->action("schriwh")->isChecked());
}

// The frame around the switch is titled in the window's language.
TEST_F(CalculatorsTest, BoreFrictionFrameSpeaksTheWindowsLanguage) {
  for (const char* name : {"dh_english.lan", "dh_german.lan", "dh_french.lan", "dh_russian.lan"}) {
    const std::string file = std::string(DRAVENHOL_SOURCE_DIR) + "/lan/" + name;
    set_language_file(state.texts, file);
    read_language_texts(state.texts);
    expect_modal("FormBorefrict");
    BoreFrictionDialog d(state, notifier, QApplication::font());
    const std::string title = read_ini_value("frmboref", "Frame1", file);
    EXPECT_FALSE(title.empty()) << name;
    EXPECT_EQ(d.findChild<QGroupBox*>("Frame1")->title().toStdString(), title) << name;
  }
}

TEST_F(CalculatorsTest, UnitConverterListsTheLanguagesTableAndConvertsBothWays) {
  open_main_window();
  act_in_command_window<UnitConverterDialog>("conver", "Form8", [&](UnitConverterDialog& d) {
    QComboBox* list = d.pair_list();
    ASSERT_GT(list->count(), 10);
    // The first pair of the sorted list is chosen with the value 1.
    EXPECT_EQ(d.left_box()->text(), "1");
    EXPECT_FALSE(d.right_box()->text().isEmpty());
    const int inch = list->findText("inch  <-->  mm");
    ASSERT_GE(inch, 0);
    list->setCurrentIndex(inch);
    emit list->activated(inch);
    EXPECT_EQ(d.left_unit()->text(), "inch");
    EXPECT_EQ(d.right_box()->text(), "25.4");
    type(d.right_box(), "2");
    EXPECT_EQ(d.left_box()->text(), "0.07874016");
    EXPECT_EQ(d.right_box()->text(), "2");  // the typed box keeps its text
    const int celsius = list->findText(QString::fromUtf8("°C  <-->  °F"));
    ASSERT_GE(celsius, 0);
    list->setCurrentIndex(celsius);
    emit list->activated(celsius);
    EXPECT_EQ(d.right_box()->text(), "33.8");
    type(d.left_box(), "100");
    EXPECT_EQ(d.right_box()->text(), "212");
    type(d.right_box(), "32");
    EXPECT_EQ(d.left_box()->text(), "0");
    screenshot(d, "unit_converter");
  });
}

TEST_F(CalculatorsTest, RecoilNeedsAComputedShotAndHandsBackTheMasses) {
  open_main_window();
  state.engine.results_valid = false;
  // Stale results: only a beep, no window.
  window->action("backlash")->trigger();
  ASSERT_TRUE(window->run_command("rech"));
  ASSERT_TRUE(state.engine.results_valid);
  state.engine.units.imperial_units = false;
  act_in_command_window<RecoilDialog>("backlash", "FormBack", [&](RecoilDialog& d) {
    for (const char* name : {"mx_r_kraft", "mont_kraft", "kraft_muend", "gaus_imp", "gaus_vel", "gaus_weg", "gaus_ener",
                             "ges_imp", "nach_imp", "ges_vel", "ges_ener", "gas_dau", "ges_weg"}) {
      EXPECT_FALSE(d.box(name)->text().isEmpty()) << name;
      EXPECT_TRUE(d.box(name)->isReadOnly()) << name;
    }
    EXPECT_EQ(d.unit_label("zeichnung15")->text(), "kN");
    screenshot(d, "recoil");
    // A scope heavier than the weapon pushes the weapon up to 1.01 times it.
    type(d.box("zf_mass"), "5");
    EXPECT_EQ(d.box("gun_weight")->text().trimmed(), "5.05");
    type(d.box("mit_lad"), "1.5");
    EXPECT_EQ(d.box("mit_lad")->text(), "1");
    d.units_button()->click();
    EXPECT_EQ(d.unit_label("zeichnung15")->text(), "lbf");
    EXPECT_EQ(d.box("mx_r_kraft")->text().indexOf('.'), -1);
    screenshot(d, "recoil_imperial");
  });
  EXPECT_NEAR(state.engine.load.gun_mass_kg, 5.05, 1e-3);
  EXPECT_NEAR(state.engine.load.scope_mass_kg, 5.0, 1e-3);
  EXPECT_TRUE(state.engine.units.dialog_imperial_units);
}

// The carried fraction starts from the Sebert factor as the cartridge window
// shows it, at most two decimals; what the user types there stays while the
// window is open, also when it loses and regains the activation.
TEST_F(CalculatorsTest, RecoilStartsFromTheSebertFactorAsShownAndKeepsATypedFraction) {
  open_main_window();
  ASSERT_TRUE(window->run_command("rech"));
  ASSERT_TRUE(state.engine.results_valid);
  state.engine.units.imperial_units = false;
  state.engine.load.sebert_factor = 0.437;
  const auto momentum = [&](double fraction) {
    const CurrentLoad& l = state.engine.load;
    return compute_recoil(recoil_shot_of(state.engine), {fraction, l.scope_mass_kg, l.gun_mass_kg}, recoil_units(false))
        .exit_momentum;
  };
  act_in_command_window<RecoilDialog>("backlash", "FormBack", [&](RecoilDialog& d) {
    EXPECT_EQ(d.box("mit_lad")->text(), "0.44");
    EXPECT_EQ(d.box("gaus_imp")->text().toStdString(), momentum(0.44));
    type(d.box("mit_lad"), "0.3");
    for (QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate, QEvent::ActivationChange}) {
      QEvent event(type);
      QApplication::sendEvent(&d, &event);
    }
    d.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(d.box("mit_lad")->text(), "0.3");
    EXPECT_EQ(d.box("gaus_imp")->text().toStdString(), momentum(0.3));
  });
}

TEST_F(CalculatorsTest, BlackPowderCommandOpensTheCalculatorOverTheLoad) {
  open_main_window();
  EXPECT_TRUE(window->action("bpcharge")->isEnabled());
  act_in_command_window<BlackPowderDialog>("bpcharge", "FormBP", [&](BlackPowderDialog& d) {
    EXPECT_GT(d.powder_list()->count(), 0);
    EXPECT_FALSE(d.box("Llenz")->text().isEmpty());
  });
}

}  // namespace
}  // namespace dravenhol::test
