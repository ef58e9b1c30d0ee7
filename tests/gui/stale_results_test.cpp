// Results that no longer belong to the load: every road that changes the
// load leaves them stale, both results windows say so at once (the
// results-and-estimates window keeps the last run's values readable, greyed),
// and the recoil calculation, which reads the shot on show, is not offered
// meanwhile.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <map>
#include <string>

#include "base/file_dialog_request.h"
#include "base/language_file.h"
#include "base/numeric_entry.h"
#include "base/window_texts.h"
#include "engine/engine_state.h"
#include "input/bullet_shape_dialog.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "input/weapon_dialog.h"
#include "message_box_answer.h"
#include "program_window.h"
#include "results/diagram_widget.h"
#include "results/estimates_widget.h"
#include "results/powder_table_setup_dialog.h"
#include "results/results_window.h"
#include "running_program.h"
#include "sample_program_fixture.h"
#include "shell/toolbar_widget.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

// Every value box of the results-and-estimates window.
constexpr const char* kValueBoxes[] = {"Mgas", "Mgaspsi", "Xpm", "Xpmzoll", "ladich", "endich", "Maxpe",
                                       "Maxpepsi", "Sdau", "Vbrannt", "Vnull", "Vnullfps", "Ener", "Enerfp",
                                       "wgrad", "cmratio", "exprat", "ptime", "xbrsmm", "xbrsin", "tbrs"};

class StaleResults : public SampleProgramFixture {
 protected:
  StaleResults() : SampleProgramFixture("dravenhol-stale-", ComponentKind::gun) {}

  void SetUp() override {
    SampleProgramFixture::SetUp();
    set_language_file(state.texts, std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan");
    read_language_texts(state.texts);
    open_main_window();
  }

  // A shot computed by the calculate command, on show in a diagram. After a
  // new cartridge the first command only asks for the charge.
  void calculate() {
    ASSERT_TRUE(window->run_command("rech"));
    if (!state.engine.results_valid) window->run_command("rech");
    ASSERT_TRUE(state.engine.results_valid);
    ASSERT_TRUE(results()->diagram()->has_model());
    ASSERT_FALSE(estimates()->shows_stale());
  }

  ResultsWindow* results() const { return window->findChild<ResultsWindow*>("Form7"); }
  EstimatesPanel* estimates() const { return window->findChild<EstimatesPanel*>("Form5"); }
  CartridgeWindow* cartridge() const { return window->cartridge_window(); }
  QLineEdit* estimates_edit(const char* name) const { return estimates()->findChild<QLineEdit*>(name); }
  QString estimates_box(const char* name) const { return estimates_edit(name)->text(); }
  QColor estimates_color(const char* name) const { return estimates_edit(name)->palette().color(QPalette::Text); }
  QString remarks() const { return estimates()->findChild<QPlainTextEdit*>("merker")->toPlainText(); }
  bool recoil_offered() const {
    emit window->findChild<QMenu*>("options")->aboutToShow();
    return window->action("backlash")->isEnabled();
  }

  void choose(const char* combo_name, const QString& prefix) {
    auto* combo = cartridge()->findChild<QComboBox*>(combo_name);
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i) {
      if (combo->itemText(i).startsWith(prefix) && i != combo->currentIndex()) {
        combo->setCurrentIndex(i);
        return;
      }
    }
    ADD_FAILURE() << "no other entry " << prefix.toStdString();
  }

  // The tail box clicked and the tail-only window worked in, then its OK.
  void edit_tail(const std::function<void(BulletShapeDialog&)>& act) {
    expect_modal("FormTail");
    auto* tail = cartridge()->findChild<QCheckBox*>("TAIL");
    ASSERT_NE(tail, nullptr);
    EXPECT_TRUE(act_in_modal_dialog<BulletShapeDialog>([tail] { tail->click(); }, [&](BulletShapeDialog& d) {
      act(d);
      d.press_ok();
    }));
  }
};

// Roads a user takes to change the load: the weapon, a chosen record, the
// tail, a printed text. Each leaves a load other than the shot's on show. The
// tail roads come while the boat-tail bullet of the start is on show, whose
// cone any tail type takes.
TEST_F(StaleResults, EveryRoadThatChangesTheLoadShowsTheResultsStale) {
  const struct {
    const char* road;
    std::function<void()> take;
  } roads[] = {
      {"weapon OK",
       [this] {
         act_in_command_window<WeaponDialog>("gun_dat", "FormGun", [](WeaponDialog& d) {
           d.weapon_combo()->setCurrentIndex(1);
           emit d.weapon_combo()->activated(1);
           d.ok_button()->click();
         });
       }},
      {"another cartridge", [this] { choose("HVolDat", ".308 Winchester"); }},
      {"tail-cone length", [this] { edit_tail([](BulletShapeDialog& d) { d.box("cone_lenmm")->setText("4.0"); }); }},
      {"tail type alone", [this] { edit_tail([](BulletShapeDialog& d) { d.tail_button(1)->click(); }); }},
      {"another bullet", [this] { choose("Bnam", ".30"); }},
      {"pressure method", [this] { cartridge()->findChild<QLineEdit*>("method")->setText("Piezo SAAMI"); }},
      {"a charge typed, before OK", [this] { window->charge_window()->findChild<QLineEdit*>("MPgn")->setText("74"); }},
  };
  // Above the greyed values the remark says what they are; "no valid
  // results" is said only where none are on show.
  const QString kept_text = QString::fromStdString(state.texts.message(1312));
  const QString none_text = QString::fromStdString(state.texts.message(117) + "\n" + state.texts.message(118));
  ASSERT_FALSE(kept_text.isEmpty());
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    calculate();
    ASSERT_TRUE(recoil_offered());
    std::map<std::string, QString> shot;
    for (const char* box : kValueBoxes) shot[box] = estimates_box(box);
    road.take();
    EXPECT_FALSE(state.engine.results_valid);
    // The results window draws its placeholder, not the last shot's diagram.
    EXPECT_FALSE(results()->diagram()->has_model());
    // The results-and-estimates window keeps the last shot's values readable,
    // greyed, and says why they are not current.
    EXPECT_TRUE(estimates()->shows_stale());
    for (const char* box : kValueBoxes) {
      EXPECT_EQ(estimates_box(box), shot[box]) << box;
      EXPECT_FALSE(estimates_box(box).isEmpty()) << box;
      EXPECT_EQ(estimates_color(box), QColor(Qt::darkGray)) << box;
    }
    EXPECT_EQ(estimates_edit("Mgas")->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(remarks(), kept_text);
    // Save and recoil are not offered; the recoil button opens nothing.
    EXPECT_EQ(window->toolbar()->button(1)->look(), ButtonLook::Disabled);
    EXPECT_EQ(window->toolbar()->button(17)->look(), ButtonLook::Disabled);
    EXPECT_FALSE(recoil_offered());
    screenshot(*window, std::string("stale_") + road.road);
  }

  // The next calculation shows its results in both windows again, as current.
  calculate();
  EXPECT_FALSE(estimates_box("Vnull").isEmpty());
  EXPECT_EQ(estimates_box("ladich").toStdString(), state.engine.estimates.ladich);
  EXPECT_EQ(estimates_color("Vnull"), QColor(Qt::black));
  EXPECT_NE(remarks(), kept_text);
  EXPECT_TRUE(recoil_offered());

  // A run that fails has no values: none of an earlier run stays on show.
  state.engine.load.bore_friction_on = true;
  state.engine.load.friction_pressure_pa = 5e8;
  expect_modal(QString::fromStdString(join_title(state.engine.program_title, state.texts.message(75))));
  {
    MessageBoxAnswer ok(QMessageBox::Ok);
    window->run_command("rech");
    EXPECT_EQ(ok.texts.size(), 1u);
  }
  EXPECT_FALSE(state.engine.results_valid);
  for (const char* box : kValueBoxes) EXPECT_TRUE(estimates_box(box).isEmpty()) << box;
  EXPECT_EQ(remarks(), none_text);
}

// The results window's placeholder calculates at once: a click or Enter on it
// is no calculate command, whose first OK after a weapon only asks for the
// charge.
TEST_F(StaleResults, OneClickOrEnterOnThePlaceholderCalculatesAfterAWeaponOrALoadFile) {
  window->file_dialog_window = [](FileDialogRequest& request) {
    request.path = std::string(DRAVENHOL_SOURCE_DIR) + "/data/sample_300wm.dat";
    request.mode = file_dialog_mode::accepted;
  };
  int weapon = 0;
  const auto apply_weapon = [&] {
    act_in_command_window<WeaponDialog>("gun_dat", "FormGun", [&](WeaponDialog& d) {
      weapon = weapon == 1 ? 2 : 1;
      d.weapon_combo()->setCurrentIndex(weapon);
      emit d.weapon_combo()->activated(weapon);
      d.ok_button()->click();
    });
  };
  const struct {
    const char* road;
    std::function<void()> take;
  } roads[] = {
      {"weapon OK", apply_weapon},
      {"weapon OK, a load file, a charge typed",
       [&] {
         apply_weapon();
         window->action("lab_lod")->trigger();
         window->charge_window()->findChild<QLineEdit*>("MPgn")->setText("74");
       }},
  };
  const struct {
    const char* trigger;
    std::function<void()> press;
  } triggers[] = {
      {"click", [this] { click(results()->diagram()); }},
      {"Enter",
       [this] {
         QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QApplication::sendEvent(results()->diagram(), &enter);
       }},
  };
  for (const auto& road : roads) {
    for (const auto& trigger : triggers) {
      SCOPED_TRACE(std::string(road.road) + ", " + trigger.trigger);
      calculate();
      road.take();
      ASSERT_FALSE(state.engine.results_valid);
      trigger.press();
      EXPECT_TRUE(state.engine.results_valid);
      EXPECT_TRUE(results()->diagram()->has_model());
    }
  }
}

// The charge window entered by a click from another window: its activation
// rewrites the start pressure, and the charge box still judges what is typed
// by its own limits - a charge of -5 shows red, with no grams and no fill.
TEST_F(StaleResults, AChargeTypedAfterAClickFromAnotherWindowIsJudgedByItsLimits) {
  calculate();
  QMdiSubWindow* cartridge_sub = window->child(Window::Cartridge);
  cartridge_sub->widget()->findChild<QLineEdit*>("Glenz")->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_NE(window->findChild<QMdiArea*>()->activeSubWindow(), window->child(Window::Charge));
  auto* grains = window->charge_window()->findChild<NumericBox*>("MPgn");
  QTest::mouseClick(grains, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(grains->hasFocus());
  grains->selectAll();
  QTest::keyClicks(grains, "-5");
  EXPECT_EQ(grains->text_color(), kRed);
  EXPECT_EQ(window->charge_window()->findChild<QLineEdit*>("MPgm")->text(), "");
  EXPECT_EQ(window->charge_window()->findChild<QLineEdit*>("fill")->text(), "");
}

// The powder-table set-up leaves the shot on show readable while it is open,
// and its Cancel leaves the results current and as they were, the page in
// front included.
TEST_F(StaleResults, ThePowderTableSetUpKeepsTheResultsAndItsCancelLeavesThemCurrent) {
  calculate();
  estimates()->show_page(2);
  std::map<std::string, QString> shot;
  for (const char* box : kValueBoxes) shot[box] = estimates_box(box);
  const QColor rating = estimates_edit("Mgas")->palette().color(QPalette::Base);
  const QColor pressure_text = estimates_color("Mgas");
  const QString said = remarks();
  act_in_command_window<PowderTableSetupDialog>("powd_set", "FormPsel", [&](PowderTableSetupDialog& d) {
    for (const char* box : kValueBoxes) EXPECT_EQ(estimates_box(box), shot[box]) << box;
    d.cancel_button()->click();
  });
  EXPECT_TRUE(state.engine.results_valid);
  EXPECT_FALSE(estimates()->shows_stale());
  for (const char* box : kValueBoxes) EXPECT_EQ(estimates_box(box), shot[box]) << box;
  EXPECT_EQ(estimates_edit("Mgas")->palette().color(QPalette::Base), rating);
  EXPECT_EQ(estimates_color("Mgas"), pressure_text);
  EXPECT_EQ(estimates_color("Vnull"), QColor(Qt::black));
  EXPECT_EQ(remarks(), said);
  EXPECT_EQ(estimates()->page(), 2);
  EXPECT_TRUE(results()->diagram()->has_model());
  EXPECT_TRUE(recoil_offered());
}

// A switch of the pressure unit rewrites the results in the new unit and keeps them valid.
TEST_F(StaleResults, APressureUnitSwitchKeepsTheResultsValid) {
  calculate();
  for (const char* unit : {"mpas", "bars"}) {
    SCOPED_TRACE(unit);
    window->action(unit)->trigger();
    EXPECT_TRUE(state.engine.results_valid);
    EXPECT_FALSE(estimates()->shows_stale());
    EXPECT_EQ(estimates_box("Mgas").toStdString(), state.engine.estimates.Mgas);
    EXPECT_EQ(window->toolbar()->button(1)->look(), ButtonLook::Raised);
    EXPECT_TRUE(recoil_offered());
  }
}

// Stale results on show: a switch of the pressure unit leaves the
// results-and-estimates window where it stands, its kept values greyed in the
// new unit.
TEST_F(StaleResults, APressureUnitSwitchKeepsStaleResultsOnShowInTheNewUnit) {
  calculate();
  window->charge_window()->findChild<QLineEdit*>("MPgn")->setText("74");
  ASSERT_TRUE(estimates()->shows_stale());
  auto* frame = qobject_cast<QMdiSubWindow*>(estimates()->parentWidget());
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->isVisible());
  const QRect place = frame->geometry();
  const double bar = estimates_box("Mgas").toDouble();
  const QString psi = estimates_box("Mgaspsi");
  const QString stale_text = remarks();
  const struct {
    const char* item;
    double factor;  // of the bar figure
    const char* unit;
  } switches[] = {{"mpas", 0.1, "MPa"}, {"bars", 1.0, "bar"}};
  for (const auto& to : switches) {
    SCOPED_TRACE(to.item);
    window->action(to.item)->trigger();
    EXPECT_FALSE(state.engine.results_valid);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(estimates()->isVisible());
    EXPECT_EQ(frame->geometry(), place);
    EXPECT_TRUE(estimates()->shows_stale());
    EXPECT_NEAR(estimates_box("Mgas").toDouble(), bar * to.factor, 1.0);
    EXPECT_EQ(estimates()->findChild<QLabel*>("lblCmbPress")->text().toStdString(), to.unit);
    EXPECT_EQ(estimates_box("Mgaspsi"), psi);
    for (const char* box : kValueBoxes) EXPECT_EQ(estimates_color(box), QColor(Qt::darkGray)) << box;
    EXPECT_EQ(remarks(), stale_text);
  }
}

class PowderTablePlaceholder : public RunningProgram {};

// The powder table computed by the set-up's OK, then a charge typed: the
// placeholder names the set-up's OK, in the language in use after a switch
// too, and a click or Enter on it computes nothing.
TEST_F(PowderTablePlaceholder, NamesTheSetUpsOkAndNeitherAClickNorEnterCalculates) {
  run([&](ProgramState& state, MainWindow& window) {
    expect_modal("FormPsel");
    ASSERT_TRUE(act_in_modal_dialog<PowderTableSetupDialog>(
        window, "powd_set", [](PowderTableSetupDialog& d) { d.ok_button()->click(); }));
    ASSERT_EQ(state.engine.view.powder_table_mode, 2);
    ASSERT_TRUE(state.engine.results_valid);
    QPlainTextEdit* table = window.findChild<ResultsWindow*>("Form7")->table();
    window.charge_window()->findChild<QLineEdit*>("MPgn")->setText("74");
    ASSERT_FALSE(state.engine.results_valid);
    const auto placeholder = [&state] {
      return state.texts.message(117) + "\n" + state.texts.message(118) + "\n" + state.texts.message(1313);
    };
    ASSERT_FALSE(state.texts.message(1313).empty());
    EXPECT_EQ(table->toPlainText().toStdString(), placeholder());
    click(table->viewport());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(table, &enter);
    EXPECT_FALSE(state.engine.results_valid);
    EXPECT_EQ(state.engine.view.powder_table_mode, 2);
    EXPECT_EQ(table->toPlainText().toStdString(), placeholder());
    screenshot(window, "powder_table_placeholder_english");

    const std::string english = state.texts.message(1313);
    ASSERT_TRUE(window.run_command("deutsch"));
    EXPECT_NE(state.texts.message(1313), english);
    EXPECT_EQ(table->toPlainText().toStdString(), placeholder());
    screenshot(window, "powder_table_placeholder_german");
  });
}

}  // namespace
}  // namespace dravenhol::test
