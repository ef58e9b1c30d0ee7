// The weapon dialog and the sight adjustment as a user meets them, opened
// from the main window's weapon command, and a weapon's way from the dialog
// through the next calculation into the transfer file.
#include "input/weapon_dialog.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/file_dialog_request.h"
#include "base/ini.h"
#include "components/default_state.h"
#include "components/record_lists.h"
#include "components/transfer_file.h"
#include "engine/engine_state.h"
#include "input/cartridge_input.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "input/sight_adjustment_dialog.h"
#include "program/program_state.h"
#include "program/startup.h"
#include "sample_program_fixture.h"
#include "screen_reader.h"
#include "shell/main_window.h"
#include "typing.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

// A calculation's transfer file written where the test looks.
class TransferServices : public RunServices {
 public:
  TransferServices(ProgramState& state, std::function<MainWindow*()> window)
      : state_(state), window_(std::move(window)) {}
  void write_transfer_file() override {
    dravenhol::write_transfer_file(state_.engine.load, state_.engine.estimates.Vnullfps, state_.files.transfer_file,
                                   state_.texts, window_()->notifier());
  }

 private:
  ProgramState& state_;
  std::function<MainWindow*()> window_;
};

class WeaponDialogTest : public SampleProgramFixture {
 protected:
  WeaponDialogTest() : SampleProgramFixture("dravenhol-weapon-", ComponentKind::gun) {}

  // Runs the main window's command and lets `act` work in the dialog it opens.
  void with_weapon_dialog(const std::function<void(WeaponDialog&)>& act) {
    act_in_command_window("gun_dat", "FormGun", act);
  }

  std::unique_ptr<WeaponDialog> open_dialog() {
    expect_modal("FormGun");
    auto d = std::make_unique<WeaponDialog>(state, notifier, QApplication::font());
    EXPECT_TRUE(d->ready());
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    return d;
  }

  void choose_weapon(WeaponDialog& d, int index) {
    d.weapon_combo()->setCurrentIndex(index);
    emit d.weapon_combo()->activated(index);
  }

  std::string shown(WeaponDialog& d, WeaponBox b) { return d.box(b)->text().toStdString(); }

  RunServices& run_services() override { return transfer_services; }

  TransferServices transfer_services{state, [this] { return window.get(); }};
};

TEST_F(WeaponDialogTest, TheWeaponCommandOpensTheDialogWithTheLoadsWeapon) {
  open_main_window();
  state.engine.load.gun_name = "My rifle";
  state.engine.load.barrel_length_in = 24.0;
  state.engine.load.sight_click_moa = 0.25;
  ASSERT_TRUE(window->action("gun_dat")->isEnabled());
  with_weapon_dialog([&](WeaponDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Dravenhol - Weapon");
    EXPECT_EQ(d.weapon_combo()->currentText().toStdString(), "My rifle");
    EXPECT_EQ(d.weapon_combo()->count(), state.tables.gun_list.size());
    EXPECT_GT(d.weapon_combo()->count(), 0);
    EXPECT_EQ(d.cartridge_combo()->count(), state.tables.cartridge_list.size());
    EXPECT_EQ(shown(d, WeaponBox::Llenz), "24.0");
    EXPECT_EQ(shown(d, WeaponBox::Llenm), "609.6");
    EXPECT_EQ(d.click_button()->text().toStdString(), "&0.250");
    EXPECT_EQ(d.file_label()->text().toStdString(), "File\\copy");
    screenshot(d, "weapon_dialog");
  });
}

// The file label chooses another weapon file through the file dialog; the
// dialog then lists its weapons.
TEST_F(WeaponDialogTest, TheFileLabelOpensAnotherWeaponFile) {
  open_main_window();
  const fs::path other = folder / "other.gun";
  {
    std::ofstream out(other, std::ios::binary);
    out << "\" 1 [weapons]\"\r\n\"Only rifle\"";
    for (int field = 1; field < 21; ++field) out << ",\"\"";
    out << "\r\n";
  }
  int dialogs = 0;
  window->file_dialog_window = [&](FileDialogRequest& r) {
    ++dialogs;
    r.start_path.clear();
    r.mode = file_dialog_mode::accepted;
    r.path = other.string();
    r.default_extension = ".gun";
  };
  with_weapon_dialog([&](WeaponDialog& d) {
    QLabel* label = d.file_label();
    ASSERT_TRUE(label->isEnabled());
    const QPointF at(label->width() / 2.0, label->height() / 2.0);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &release);
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(d.weapon_combo()->count(), 1);
    EXPECT_EQ(d.weapon_combo()->itemText(0).toStdString(), "Only rifle");
    EXPECT_EQ(label->text().toStdString(), "File\\other");
  });
  EXPECT_EQ(state.files.gun_file_stem, (folder / "other.").string());
}

// Deleting while no weapon file is in use: the notice, titled as the dialog,
// then the table written to a file of the user's choice, from which the
// record is deleted; the file label names that file.
TEST_F(WeaponDialogTest, DeletingWithoutAWeaponFileSavesTheTableUnderANewNameFirst) {
  auto d = open_dialog();
  const fs::path fresh = folder / "fresh.gun";
  int offered = 0;
  d->set_save_weapon_file_as([&] {
    ++offered;
    ComponentFileContext files{state.engine, state.tables, state.files, notifier, state.texts};
    return save_component_file_as(files, ComponentKind::gun, fresh, "");
  });
  const int count = d->weapon_combo()->count();
  const QString first = d->weapon_combo()->itemText(0);
  state.files.gun_file_stem.clear();
  notifier.messages.clear();
  d->weapon_combo()->setCurrentIndex(0);
  d->delete_button()->click();
  EXPECT_EQ(offered, 1);
  ASSERT_GE(notifier.messages.size(), 1U);
  EXPECT_EQ(notifier.messages[0].title, d->windowTitle().toStdString());
  EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(state.files.gun_file_stem, (folder / "fresh.").string());
  EXPECT_EQ(d->weapon_combo()->count(), count - 1);
  EXPECT_EQ(d->weapon_combo()->findText(first), -1);
  std::ifstream in(fresh, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written.find(first.toStdString()), std::string::npos);
  EXPECT_NE(written.find(d->weapon_combo()->itemText(0).toStdString()), std::string::npos);
  EXPECT_EQ(d->file_label()->text().toStdString(), "File\\fresh");
}

TEST_F(WeaponDialogTest, CancelGivesBackTheSightValuesOfTheAutomaticChoice) {
  CurrentLoad& load = state.engine.load;
  load.gun_name.clear();
  load.sight_click_moa = 0.25;
  load.sight_distance_metric = false;
  auto d = open_dialog();
  // The first weapon's click value is shown; the weapon box stays empty.
  EXPECT_DOUBLE_EQ(load.sight_click_moa, 0.3438);
  EXPECT_EQ(d->click_button()->text().toStdString(), "&0.3438");
  EXPECT_EQ(d->weapon_combo()->currentText().toStdString(), "");
  d->reject();
  EXPECT_DOUBLE_EQ(load.sight_click_moa, 0.25);
  EXPECT_FALSE(load.sight_distance_metric);
}

TEST_F(WeaponDialogTest, PoundsTypedShowInKilogramsAndLeavingRewritesThem) {
  auto d = open_dialog();
  NumericBox* pounds = d->box(WeaponBox::gun_weight_lb);
  type(pounds, "10");
  EXPECT_EQ(shown(*d, WeaponBox::gun_weight_kg), "4.536");
  d->box(WeaponBox::Llenz)->setFocus();
  EXPECT_EQ(shown(*d, WeaponBox::gun_weight_kg), "4.536");
  EXPECT_EQ(shown(*d, WeaponBox::gun_weight_lb), "10");
  EXPECT_DOUBLE_EQ(d->working().mass_kg, 4.536);

  // Out of its limits: red, with its twin, but kept for OK.
  NumericBox* barrel = d->box(WeaponBox::Llenz);
  type(barrel, "500");
  EXPECT_EQ(barrel->text_color(), kRed);
  EXPECT_EQ(d->box(WeaponBox::Llenm)->text_color(), kRed);
  EXPECT_DOUBLE_EQ(d->working().barrel_length_in, 500.0);
}

// OK refuses a value outside its box: a beep, the message naming the box
// typed into as the dialog labels it, with what it holds, the focus in that
// box; the dialog stays open and the load keeps its weapon.
TEST_F(WeaponDialogTest, OkRefusesValuesOutsideTheirBoxes) {
  struct Case {
    const char* what;
    const char* name;
    WeaponBox box;
    const char* typed;
    const char* focus;
    const char* named;
  };
  const Case cases[] = {
      {"mass 0", "Test rifle", WeaponBox::gun_weight_kg, "0", "gun_weight_kg", "Weapon mass: 0 kg\n"},
      {"mass 0 typed in pounds", "Test rifle", WeaponBox::gun_weight_lb, "0", "gun_weight_lb", "Weapon mass: 0 lb\n"},
      {"twist -500", "Test rifle", WeaponBox::twLenin, "-500", "twLenin", "Twist length (1 turn in): -500 in\n"},
      {"barrel 5 mm", "Test rifle", WeaponBox::Llenm, "5", "Llenm", "Barrel length: 5 mm\n"},
  };
  CurrentLoad& load = state.engine.load;
  load.gun_name = "kept";
  load.gun_mass_kg = 4.0;
  load.twist_length_in = 12.0;
  state.engine.beep_on = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = open_dialog();
    d->weapon_combo()->setEditText(QString::fromLatin1(c.name));
    type(d->box(c.box), QString::fromLatin1(c.typed));
    notifier.messages.clear();
    notifier.beeps = 0;
    d->ok_button()->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_NE(d->result(), QDialog::Accepted);
    ASSERT_EQ(notifier.messages.size(), 1U);
    EXPECT_EQ(notifier.messages[0].text.rfind(c.named, 0), 0U) << notifier.messages[0].text;
    EXPECT_NE(notifier.messages[0].text.find(state.texts.message(961)), std::string::npos);
    EXPECT_GE(notifier.beeps, 1);
    ASSERT_NE(d->focusWidget(), nullptr);
    EXPECT_EQ(d->focusWidget()->objectName().toStdString(), c.focus);
    EXPECT_EQ(load.gun_name, "kept");
    EXPECT_DOUBLE_EQ(load.gun_mass_kg, 4.0);
    EXPECT_DOUBLE_EQ(load.twist_length_in, 12.0);
    screenshot(*d, std::string("weapon_refused_") + c.focus);
  }
}

// A new user's first opening shows no weapon name, and nothing needs one:
// OK takes the dialog as it stands.
TEST_F(WeaponDialogTest, OkTakesAnEmptyWeaponName) {
  state.engine.load.gun_name.clear();
  auto d = open_dialog();
  ASSERT_EQ(d->weapon_combo()->currentText().toStdString(), "");
  notifier.messages.clear();
  d->ok_button()->click();
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(state.engine.load.gun_name, "");
  EXPECT_TRUE(state.engine.cartridge_changed);
}

TEST_F(WeaponDialogTest, EnterInTheCommentMovesToOkWithoutALineBreak) {
  auto d = open_dialog();
  d->comment_box()->setFocus();
  d->comment_box()->setPlainText("heavy");
  key(d->comment_box(), Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(d->comment_box()->toPlainText().toStdString(), "heavy");
  EXPECT_TRUE(d->ok_button()->hasFocus());
  EXPECT_TRUE(d->isVisible());
}

TEST_F(WeaponDialogTest, TheSightAdjustmentEditsTheClickAndMarksTheResultsStale) {
  state.engine.load.gun_name = "kept";
  state.engine.load.sight_click_moa = 0.25;
  state.engine.load.sight_distance_metric = true;
  state.engine.results_valid = true;
  auto d = open_dialog();
  expect_modal("FormMOA");
  d->show_sight_adjustment = [&] {
    SightAdjustmentDialog sight(state, notifier, d->font(), d.get());
    sight.show();
    QApplication::processEvents();
    EXPECT_EQ(sight.windowTitle().toStdString(), "Dravenhol - Sight adjustment");
    EXPECT_TRUE(sight.distance_button(true)->isChecked());
    EXPECT_EQ(sight.box(SightBox::inches)->text().toStdString(), "0.2863");
    EXPECT_EQ(sight.box(SightBox::cm)->text().toStdString(), "0.727");
    screenshot(sight, "sight_adjustment");
    sight.distance_button(false)->click();
    EXPECT_EQ(sight.box(SightBox::moa)->text().toStdString(), "0.2734");
    NumericBox* cm = sight.box(SightBox::cm);
    type(cm, "20");  // above the 10 cm limit: all three red
    EXPECT_EQ(sight.box(SightBox::moa)->text_color(), kRed);
    type(cm, "1");
    EXPECT_EQ(cm->text().toStdString(), "1");
    EXPECT_EQ(sight.box(SightBox::moa)->text().toStdString(), "0.376");
    sight.ok_button()->click();
    EXPECT_EQ(sight.result(), QDialog::Accepted);
    EXPECT_EQ(sight.accepted_caption(), "0.376");
  };
  d->click_button()->click();
  EXPECT_FALSE(state.engine.results_valid);
  EXPECT_FALSE(state.engine.load.sight_distance_metric);
  EXPECT_DOUBLE_EQ(state.engine.load.sight_click_moa, 0.376);
  EXPECT_EQ(d->click_button()->text().toStdString(), "&0.376");
}

// A screen reader switches the distance unit without a click: the stored unit
// and the click in MOA follow, and the results turn stale.
TEST_F(WeaponDialogTest, TheSightsDistanceUnitFollowsItsOptionsState) {
  state.engine.load.sight_click_moa = 0.25;
  state.engine.load.sight_distance_metric = true;
  expect_modal("FormMOA");
  SightAdjustmentDialog sight(state, notifier, QApplication::font());
  sight.show();
  QApplication::processEvents();
  state.engine.results_valid = true;
  toggle_as_screen_reader(sight.distance_button(false));
  EXPECT_FALSE(state.engine.load.sight_distance_metric);
  EXPECT_EQ(sight.box(SightBox::moa)->text().toStdString(), "0.2734");
  EXPECT_FALSE(state.engine.results_valid);
}

// A weapon of another calibre takes the load's bullet away: the first bullet
// of that calibre is chosen in the cartridge window, which comes forward with
// the focus in its bullet box, so that the change is seen.
TEST_F(WeaponDialogTest, ABulletReplacedForTheWeaponsCalibreIsShownInTheCartridgeWindow) {
  open_main_window();
  CartridgeWindow* cartridge = window->cartridge_window();
  ASSERT_NE(cartridge, nullptr);
  auto* bullets = cartridge->findChild<QComboBox*>("Bnam");
  const std::string before = state.engine.load.bullet_name;
  window->charge_window()->findChild<QWidget*>("MPgn")->setFocus();
  with_weapon_dialog([&](WeaponDialog& d) {
    choose_weapon(d, 0);  // .308 Winchester: the load's .308 bullet stays
    d.ok_button()->click();
  });
  EXPECT_EQ(state.engine.load.bullet_name, before);
  EXPECT_NE(cartridge->focusWidget(), bullets);

  with_weapon_dialog([&](WeaponDialog& d) {
    choose_weapon(d, 2);  // Hunting rifle 22 in 6.5x55: groove .264
    d.ok_button()->click();
  });
  const std::string replaced = state.engine.load.bullet_name;
  EXPECT_NE(replaced, before);
  EXPECT_EQ(replaced.rfind(".264", 0), 0U) << replaced;
  EXPECT_EQ(bullets->currentText().toStdString(), replaced);
  EXPECT_EQ(cartridge->focusWidget(), bullets);
  EXPECT_TRUE(cartridge->isVisible());
}

// After a weapon's cartridge a load file brings another: the dialog opens on
// the cartridge the cartridge window shows, and its OK keeps that name.
TEST_F(WeaponDialogTest, OpensOnTheCartridgeTheCartridgeWindowShows) {
  open_main_window();
  with_weapon_dialog([&](WeaponDialog& d) {
    choose_weapon(d, 6);  // Pistol 4.5 in 9 mm
    d.ok_button()->click();
  });
  ASSERT_EQ(state.engine.load.cartridge_name, "9 mm Luger");
  window->file_dialog_window = [](FileDialogRequest& request) {
    request.path = std::string(DRAVENHOL_SOURCE_DIR) + "/data/sample_300wm.dat";
    request.mode = file_dialog_mode::accepted;
  };
  window->action("lab_lod")->trigger();
  ASSERT_EQ(state.engine.load.cartridge_name, ".300 Winchester Magnum");
  with_weapon_dialog([&](WeaponDialog& d) {
    EXPECT_EQ(d.cartridge_combo()->currentText().toStdString(), ".300 Winchester Magnum");
    d.ok_button()->click();
  });
  EXPECT_EQ(state.engine.load.cartridge_name, ".300 Winchester Magnum");
}

// The road: a weapon applied, the next OK asks only for the charge,
// the calculation after it hands the weapon's sight and twist on.
TEST_F(WeaponDialogTest, AnAppliedWeaponReachesTheTransferFileAfterTheNextCalculation) {
  open_main_window();
  CartridgeWindow* cartridge = window->cartridge_window();
  ASSERT_NE(cartridge, nullptr);
  with_weapon_dialog([&](WeaponDialog& d) {
    choose_weapon(d, 1);  // Bolt rifle 26 in .300 Win Mag: 10 in twist, 40 mm sight, 0.3438 MOA at 100 m
    EXPECT_EQ(d.cartridge_combo()->currentText().toStdString(), ".300 Winchester Magnum");
    d.ok_button()->click();
  });
  EXPECT_EQ(state.engine.load.cartridge_name, ".300 Winchester Magnum");
  EXPECT_EQ(cartridge->findChild<QComboBox*>("HVolDat")->currentText().toStdString(), ".300 Winchester Magnum");
  EXPECT_EQ(state.engine.load.gun_name, "Bolt rifle 26 in .300 Win Mag");

  EXPECT_EQ(cartridge->press_ok(), CartridgeOkOutcome::charge_asked);
  EXPECT_EQ(window->charge_window()->focusWidget(), window->charge_window()->findChild<QWidget*>("MPgn"));
  EXPECT_FALSE(fs::exists(state.files.transfer_file));

  EXPECT_EQ(cartridge->press_ok(), CartridgeOkOutcome::calculated);
  const fs::path transfer = state.files.transfer_file;
  EXPECT_EQ(read_ini_value("transfer", "twilen", transfer), "10");
  EXPECT_EQ(read_ini_value("transfer", "hosin", transfer), "1.575");  // 40 mm as the inch box shows it
  EXPECT_EQ(read_ini_value("transfer", "clidst", transfer), "-1");
  EXPECT_EQ(read_ini_value("transfer", "moacli", transfer), ".3438");
}

}  // namespace
}  // namespace dravenhol::test
