// The primer and lot data, the quick start and the cartridge picture as the
// user meets them through the main window and its child windows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "base/format.h"
#include "base/ini.h"
#include "base/language_file.h"
#include "components/component_records.h"
#include "components/default_state.h"
#include "counting_services.h"
#include "engine/engine_state.h"
#include "gui_fixture.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "input/picture_button_widget.h"
#include "input/picture_window.h"
#include "input/primer_dialog.h"
#include "input/quick_start_window.h"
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

// Sends one button-press event at the middle of `target` with no matching release, giving `button`
// both as the pressed button and as the held-buttons state. `drag` uses it for the left press, and
// the picture test uses it alone for each right-button zoom step.
void press(QWidget* target, Qt::MouseButton button) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QMouseEvent down(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(target, &down);
}

// A left-button press at the middle of `target`, moves by each step in turn
// with the button held, and the release where the last move ended.
void drag(QWidget* target, const std::vector<QPoint>& steps) {
  // The local start point and its global position are taken once, and both get the same running
  // offset, so every move and the release stay consistent in both coordinate systems.
  const QPointF from(target->width() / 2.0, target->height() / 2.0);
  const QPointF global = target->mapToGlobal(from);
  // Steps are relative and add up: the steps {-10,-4} and {-10,-4} leave the pointer at an offset
  // of (-20,-8) from the start.
  QPointF moved;
  // `press` aims at the same middle point as `from`, so the first move continues from where the
  // press landed.
  press(target, Qt::LeftButton);
  for (const QPoint& step : steps) {
    moved += step;
    // During a move no button changes, so the changed button is NoButton while LeftButton stays in
    // the held-buttons state.
    QMouseEvent move(QEvent::MouseMove, from + moved, global + moved, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  }
  // With no steps `moved` stays at (0,0), so the release lands on the press point and the whole
  // drag is a plain left click.
  QMouseEvent up(QEvent::MouseButtonRelease, from + moved, global + moved, Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(target, &up);
}

// Gives each test its own temporary folder, a program started with its settings file in that
// folder, and a main window whose cartridge and charge windows are filled from the current load.
class LoadDataWindows : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // The folder is named after the running test so that tests do not share a settings file, and
    // `remove_all` clears whatever an earlier run left behind.
    folder = fs::temp_directory_path() /
             ("dravenhol-loaddata-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    start_shipped_program(state, recorder, folder / "dravnfw.set");

    window = open_program_window(state, services);
    // The lists of both windows are refreshed before the windows are filled from the load.
    window->charge_window()->refresh_list();
    window->cartridge_window()->refresh_lists();
    window->charge_window()->fill_from_load();
    window->cartridge_window()->fill_from_load();
    // The startup phase is cleared only after the windows are filled, so each test's actions are
    // handled as after startup.
    state.engine.startup_phase = false;
  }
  void TearDown() override {
    // The window is destroyed before its folder is removed and before the base teardown runs.
    window.reset();
    fs::remove_all(folder);
    GuiFixture::TearDown();
  }

  // Runs `open`, which shows the modal `name`, and lets `act` work in it.
  template <class Dialog>
  void with_modal(const char* name, const std::function<void()>& open, const std::function<void(Dialog&)>& act) {
    // The modal's name is announced before `open` runs, because `open` only returns once the modal
    // has closed.
    expect_modal(name);
    bool acted = false;
    // `open` blocks in the modal's event loop, so this timer's ticks arrive from inside that loop.
    // `acted` makes `act` run only once, and a tick is skipped while no modal of type `Dialog` is
    // active.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (!d || acted) return;
      acted = true;
      act(*d);
      if (d->isVisible()) d->done(QDialog::Accepted);  // a failed check left it open
    });
    timer.start();
    open();
    // If `acted` is still false, no modal of that type appeared before `open` returned.
    EXPECT_TRUE(acted) << name;
  }

  // Finds the named child of type T. When there is none it records a non-fatal failure and returns
  // nullptr.
  template <class T>
  static T* in(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Gives a line edit's text or a combo box's current text. Any other widget type, or no widget at
  // all, gives "<missing>", which never matches a real value.
  QString cartridge_text(const char* name) const {
    auto* w = window->cartridge_window()->findChild<QWidget*>(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return "<missing>";
  }
  // The same lookup as `cartridge_text`, but for the charge window.
  QString charge_text(const char* name) const {
    auto* w = window->charge_window()->findChild<QWidget*>(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return "<missing>";
  }
  // Selects the first item whose text starts with `prefix`, so ".308 Win" selects ".308
  // Winchester". If no item matches, the combo box is left unchanged and a failure is recorded.
  static void choose(QComboBox* combo, const QString& prefix) {
    for (int i = 0; i < combo->count(); ++i) {
      if (combo->itemText(i).startsWith(prefix)) {
        combo->setCurrentIndex(i);
        return;
      }
    }
    ADD_FAILURE() << prefix.toStdString();
  }

  fs::path folder;
  ProgramState state;
  RecordingNotifier recorder;
  CountingServices services;
  std::unique_ptr<MainWindow> window;
};

TEST_F(LoadDataWindows, CtrlOShowsThePrimerDataWhichTakeOverTheChronographOnceAndStoreTrimmed) {
  {
    // Binary mode keeps the \r\n line ends exactly as written. Only Muzvel_mps and StdDev_mps are
    // expected to be taken over; the 850 from AvgVel_mps never shows up in the dialog.
    std::ofstream out(state.files.settings_file, std::ios::binary);
    out << "[chronograph]\r\nMuzvel_mps=882.5\r\nAvgVel_mps=850\r\nStdDev_mps=6.1\r\n";
  }
  // This is a reference, so the checks after the dialog closes see what the dialog stored.
  AdditionalLoadData& data = state.engine.load.additional;
  data.primer_name = "My own primer";
  data.measured_velocity = "2900";
  data.measured_velocity_unit = "fps";
  // An empty pressure unit shows as no selection (index -1) and is still empty after OK.
  data.measured_pressure_unit = "";
  data.powder_lot = "L-12";
  // The additional-data item starts unchecked; accepting the dialog checks it and turns
  // `additional_load_data_on` on.
  ASSERT_FALSE(window->action("addinfo")->isChecked());

  with_modal<PrimerDialog>(
      "frmPrimer",
      [&] {
        // Ctrl+O goes to the cartridge window itself, not to the main window.
        QKeyEvent ctrl_o(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier, "o");
        QApplication::sendEvent(window->cartridge_window(), &ctrl_o);
      },
      [&](PrimerDialog& d) {
        screenshot(d, "primer_dialog");
        auto* primer = in<QComboBox>(d, "cboPrimer");
        EXPECT_EQ(primer->count(), 13);
        EXPECT_EQ(primer->itemText(0).toStdString(), "Berdan Large 5.5 mm");  // sorted, fields joined
        EXPECT_EQ(primer->currentText(), "My own primer");
        EXPECT_EQ(in<QComboBox>(d, "lb_muzzlevel")->currentText(), "fps");
        EXPECT_EQ(in<QComboBox>(d, "lb_pressure")->currentIndex(), -1);
        EXPECT_EQ(in<QLineEdit>(d, "t_powderlot")->text(), "L-12");
        EXPECT_EQ(in<QLabel>(d, "l_primerlot")->text(), "Primer lot");
        QPushButton* take_over = in<QPushButton>(d, "c_muzzlevel");
        ASSERT_TRUE(take_over->isEnabled());
        // Taking the values over replaces 2900 fps with 882.5 m/s from the settings file, and the
        // button then disables itself.
        take_over->click();
        EXPECT_EQ(in<QLineEdit>(d, "t_muzzlevel")->text(), "882.5");
        EXPECT_EQ(in<QLineEdit>(d, "t_mv_stddev")->text(), "6.1");
        EXPECT_EQ(in<QComboBox>(d, "lb_muzzlevel")->currentText(), "m/s");
        EXPECT_FALSE(take_over->isEnabled());
        // The lot number has spaces at both ends; it is expected back as "P 4711".
        in<QLineEdit>(d, "t_primerlot")->setText("  P 4711 ");
        in<QPushButton>(d, "cmdPrimer")->click();
      });
  EXPECT_TRUE(window->action("addinfo")->isChecked());
  EXPECT_TRUE(state.additional_load_data_on);
  EXPECT_EQ(data.primer_lot, "P 4711");
  EXPECT_EQ(data.measured_velocity, "882.5");
  EXPECT_EQ(data.measured_velocity_unit, "m/s");
  EXPECT_EQ(data.measured_velocity_sd, "6.1");
  EXPECT_EQ(data.measured_pressure_unit, "");
  EXPECT_EQ(data.primer_name, "My own primer");
  // After the take-over both chronograph keys read empty from the settings file.
  EXPECT_TRUE(read_ini_value("chronograph", "Muzvel_mps", state.files.settings_file).empty());
  EXPECT_TRUE(read_ini_value("chronograph", "AvgVel_mps", state.files.settings_file).empty());

  // Switching the item off asks nothing.
  window->action("addinfo")->trigger();
  // No modal is expected here: switching the item off runs directly through the action's trigger.
  EXPECT_FALSE(state.additional_load_data_on);
}

TEST_F(LoadDataWindows, QuickStartRefusesAMissingPowderAndTakesItsValuesIntoTheWindows) {
  const QString powder_before = charge_text("PulvDat");
  const QString cartridge_before = cartridge_text("HVolDat");
  const QString bullet_before = cartridge_text("Bnam");
  ASSERT_FALSE(cartridge_before.isEmpty());
  // With no powder name the quick start shows "?" in its powder box, so the first Proceed has
  // nothing valid to take over.
  state.engine.load.powder_name.clear();
  // Set so the check at the end shows that proceeding invalidates the results.
  state.engine.results_valid = true;
  // The program starts in imperial units; the met_eng click switches the barrel-length label to
  // mm, so 600 is read as millimetres.
  state.engine.units.imperial_units = true;
  with_modal<QuickStartWindow>(
      "frmFast", [&] { window->show_quick_start(); },
      [&](QuickStartWindow& q) {
        EXPECT_EQ(q.windowTitle(), "Dravenhol - Quickstart");
        // It opens on what the cartridge and charge windows show.
        EXPECT_EQ(q.combo("HVolDat")->currentText(), cartridge_before);
        EXPECT_EQ(q.combo("Bnam")->currentText(), bullet_before);
        EXPECT_EQ(q.combo("PulvDat")->currentText(), powder_before);
        EXPECT_TRUE(in<QCheckBox>(q, "TAIL")->isEnabled());
        // Choosing in the quick start sets the cartridge name in the engine right away, before
        // Proceed.
        choose(q.combo("HVolDat"), ".308 Win");
        EXPECT_EQ(state.engine.load.cartridge_name, ".308 Winchester");
        // The shown bullet fits the calibre and stays.
        EXPECT_EQ(q.combo("Bnam")->currentText(), bullet_before);
        EXPECT_EQ(q.combo("Bnam")->currentText().toStdString(), state.engine.load.bullet_name);
        in<QPushButton>(q, "Proceed")->click();
        // The refused Proceed keeps the window open and leaves the cartridge and charge windows as
        // they were.
        EXPECT_TRUE(q.isVisible());
        EXPECT_EQ(q.combo("PulvDat")->currentText(), "?");
        EXPECT_EQ(charge_text("PulvDat"), powder_before);  // the windows are untouched
        // The first powder in the list stands in for the missing one.
        choose(q.combo("PulvDat"), q.combo("PulvDat")->itemText(0));
        in<QPushButton>(q, "met_eng")->click();
        EXPECT_EQ(in<QLabel>(q, "Label5")->text(), "mm");
        q.box(QuickStartBox::barrel_length)->setText("600");
        q.box(QuickStartBox::charge)->setText("2.5");
        screenshot(q, "quick_start");
        in<QPushButton>(q, "Proceed")->click();
        EXPECT_FALSE(q.isVisible());
      });
  const CurrentLoad& l = state.engine.load;
  // Both values are stored in imperial units: 600 mm / 25.4 is about 23.622 in, and 2.5 g ×
  // 15.432358353 is about 38.581 grains.
  EXPECT_DOUBLE_EQ(l.barrel_length_in, 600.0 / 25.4);
  EXPECT_DOUBLE_EQ(l.charge_mass_grains, 2.5 * 15.432358353);
  EXPECT_EQ(cartridge_text("HVolDat"), ".308 Winchester");
  // The inch field is checked against the same number formatting instead of a fixed string, while
  // the mm and gram fields below are checked as fixed text.
  EXPECT_EQ(cartridge_text("Llenz").toStdString(), format_number(600.0 / 25.4, "##0.0##"));
  EXPECT_EQ(cartridge_text("Llenm"), "600.0");
  EXPECT_EQ(charge_text("PulvDat").toStdString(), l.powder_name);
  EXPECT_EQ(charge_text("MPgm"), "2.50");
  EXPECT_FALSE(state.engine.results_valid);
}

// A screen reader ticks "do not show again" without a click: the setting
// follows the box and is written, as after a click.
TEST_F(LoadDataWindows, QuickStartOmitBoxFollowsItsStateNotTheClicks) {
  // The box starts unticked so that ticking it turns the setting off; the "0" checked below is
  // read back from the settings file.
  state.quick_start_on = true;
  with_modal<QuickStartWindow>(
      "frmFast", [&] { window->show_quick_start(); },
      [&](QuickStartWindow& q) {
        toggle_as_screen_reader(in<QCheckBox>(q, "faste"));
        EXPECT_FALSE(state.quick_start_on);
        EXPECT_EQ(read_ini_value("startup", "quikst", state.files.settings_file), "0");
      });
}

// After a bullet file was opened from the quick start, the bullet its box
// shows stays while it fits the calibre (the list drops down at the calibre);
// a name that is no bullet of the file is replaced, and the box that shows
// the new bullet gets the focus.
TEST_F(LoadDataWindows, QuickStartBulletFileKeepsTheShownBulletOrShowsTheReplacement) {
  // rfind at position 0 tests for a prefix: the bullet shown at the start belongs to the .308
  // calibre.
  const std::string bullet_before = cartridge_text("Bnam").toStdString();
  ASSERT_EQ(bullet_before.rfind(".308", 0), 0U);
  int opened = 0;
  // The file dialog is replaced by a counter that always reports success, so each label click
  // reloads the same bullet file.
  window->cartridge_window()->open_bullet_file = [&opened] { return ++opened > 0; };
  with_modal<QuickStartWindow>(
      "frmFast", [&] { window->show_quick_start(); },
      [&](QuickStartWindow& q) {
        TypeAheadCombo* bullets = q.combo("Bnam");
        QLabel* file = in<QLabel>(q, "Label7");
        click(file);
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(state.engine.load.bullet_name, bullet_before);
        EXPECT_EQ(bullets->currentText().toStdString(), bullet_before);
        // Opening the file drops the bullet list down at the calibre; the list is closed again
        // before the next step.
        bullets->hidePopup();

        // Focus is moved elsewhere first, so the focus check below shows that replacing the bullet
        // moves the focus to the bullet box.
        in<QPushButton>(q, "Proceed")->setFocus();
        // "my own" is no bullet of the file, so the next load replaces it with another .308
        // bullet.
        bullets->setEditText("my own");
        click(file);
        ASSERT_EQ(opened, 2);
        const std::string& now = state.engine.load.bullet_name;
        EXPECT_EQ(now.rfind(".308", 0), 0U) << now;
        EXPECT_NE(now, bullet_before);
        EXPECT_EQ(bullets->currentText().toStdString(), now);
        EXPECT_EQ(q.focusWidget(), bullets);
        // Rejecting closes the quick start without taking anything over.
        q.reject();
      });
}

// The picture button has its place whether it shows or not: a cartridge with
// a picture moves no row of the cartridge window and squeezes none.
TEST_F(LoadDataWindows, ThePictureButtonMovesAndSqueezesNoRow) {
  CartridgeWindow* cartridges = window->cartridge_window();
  auto* method = cartridges->findChild<QLabel*>("lblmethod");
  ASSERT_NE(method, nullptr);
  // The starting cartridge has no picture, so the row position is measured while the picture
  // button is hidden.
  ASSERT_TRUE(state.engine.load.cartridge_picture_file.empty());
  // Pending layout work is processed before each geometry read.
  QApplication::processEvents();
  const QRect before = method->geometry();
  choose(cartridges->findChild<QComboBox*>("HVolDat"), "9 mm Luger");
  QApplication::processEvents();
  ASSERT_TRUE(cartridges->findChild<QToolButton*>("shpic")->isVisible());
  EXPECT_EQ(method->geometry(), before);
  // A label shorter than its height for its width would be squeezed.
  EXPECT_GE(method->height(), method->heightForWidth(method->width()));
}

TEST_F(LoadDataWindows, PictureOpensAtItsSizeZoomsByClicksDragsAndReportsAMissingFile) {
  choose(window->cartridge_window()->findChild<QComboBox*>("HVolDat"), "9 mm Luger");
  ASSERT_FALSE(state.engine.load.cartridge_picture_file.empty());
  auto* button = window->cartridge_window()->findChild<QToolButton*>("shpic");
  ASSERT_TRUE(button->isVisible());
  with_modal<CartridgePictureWindow>(
      "frmPict", [&] { button->click(); },
      [&](CartridgePictureWindow& p) {
        screenshot(p, "cartridge_picture");
        EXPECT_EQ(p.windowTitle(), "File 9mmluger.png");
        const QSize natural = p.picture()->size();
        // The window's outer frame is the same size as the picture.
        EXPECT_EQ(p.frameGeometry().size(), natural);  // the outer size is the picture's
        // One left click raises the zoom from 100 to 110, so the width grows by a factor of 1.1,
        // within one pixel.
        drag(p.picture(), {});  // a left click
        EXPECT_FLOAT_EQ(p.zoom(), 110.0f);
        EXPECT_NEAR(p.picture()->width(), natural.width() * 1.1, 1.0);
        EXPECT_TRUE(p.bar(Qt::Horizontal)->isVisible());
        EXPECT_TRUE(p.bar(Qt::Vertical)->isVisible());
        // Dragged, the picture follows the pointer as far as the bars go,
        // and the zoom stays.
        drag(p.picture(), {{-10, -4}, {-10, -4}});
        // The two steps add up to (-20,-8); the scroll bars take the opposite sign, 20 and 8.
        EXPECT_EQ(p.picture()->pos(), QPoint(-20, -8));
        EXPECT_EQ(p.bar(Qt::Horizontal)->value(), 20);
        EXPECT_EQ(p.bar(Qt::Vertical)->value(), 8);
        // Moving by (30,30) would put the picture at (10,22), but the bars stop at 0, so it stops
        // at (0,0).
        drag(p.picture(), {{30, 30}});
        EXPECT_EQ(p.picture()->pos(), QPoint(0, 0));
        EXPECT_FLOAT_EQ(p.zoom(), 110.0f);
        // Setting the bar to its maximum moves the picture left by that same amount.
        p.bar(Qt::Horizontal)->setValue(p.bar(Qt::Horizontal)->maximum());
        EXPECT_EQ(p.picture()->x(), -p.bar(Qt::Horizontal)->maximum());
        // Two right presses take the zoom from 110 to 90; the picture then fits, the horizontal
        // bar hides and the picture returns to x 0.
        press(p.picture(), Qt::RightButton);
        press(p.picture(), Qt::RightButton);
        EXPECT_FLOAT_EQ(p.zoom(), 90.0f);
        EXPECT_FALSE(p.bar(Qt::Horizontal)->isVisible());
        EXPECT_EQ(p.picture()->x(), 0);
        p.close();
      });

  // The window is built directly here, without a modal, for a file that does not exist; exactly
  // one message must be recorded.
  state.engine.load.cartridge_picture_file = state.files.base_folder + "data/pictures/gone.png";
  CartridgePictureWindow missing(state, recorder, window.get());
  EXPECT_FALSE(missing.loaded());
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].text, "File gone.png could not be read. Error: \n53, File not found");
}

// Every button and every label that takes a click (the ones with the up-arrow
// pointer) in the cartridge and charge windows either opens its window or is
// disabled; the few that act inside their own window are listed with what
// changes there.
TEST_F(LoadDataWindows, EveryControlOfTheInputWindowsOpensItsWindowOrIsDisabled) {
  CartridgeWindow* cartridge = window->cartridge_window();
  ChargeWindow* charge = window->charge_window();
  choose(cartridge->findChild<QComboBox*>("HVolDat"), ".308 Win");  // its picture button shows
  const EngineState& s = state.engine;
  // A fingerprint of four values; each control listed as acting inside its window must change at
  // least one of them.
  const auto look = [&] {
    std::ostringstream o;
    o << s.results_valid << s.cartridge_changed << charge->powder_values_locked()
      << charge->findChild<QPushButton*>("sspress")->text().toStdString();
    return o.str();
  };
  // In-window effects; every other control must open a window.
  const std::map<QString, std::string> acts_in_window = {
      {"Patdef", "the next OK after another cartridge only shows the charge window"},
      {"CalcAll", "calculates"},
      {"sspress", "switches the start pressure's unit"},
      {"button_container", "locks or releases the powder values"}};

  std::vector<QWidget*> controls;
  for (QWidget* form : {static_cast<QWidget*>(cartridge), static_cast<QWidget*>(charge)}) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
      // A label counts as a control only when it shows the up-arrow pointer.
      const bool label = qobject_cast<QLabel*>(w) && w->cursor().shape() == Qt::UpArrowCursor;
      if (qobject_cast<QAbstractButton*>(w) || qobject_cast<PictureButton*>(w) || label) controls.push_back(w);
    }
  }
  // Guards against the loop below passing with nothing collected.
  ASSERT_GE(controls.size(), 10u);

  // Announces every modal that the clicks below may open.
  for (const char* name : {"frmPict", "FormTail", "moly_factor", "temperature_input", "frmLongFile", "Dravenhol"}) {
    expect_modal(name);
  }
  int opened = 0;
  QTimer closer;
  closer.setInterval(10);
  // A click blocks inside the modal it opens; this timer closes whatever modal is active and
  // counts it, so the click returns.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++opened;
      modal->close();
    }
  });
  closer.start();
  QStringList clicked;
  for (QWidget* w : controls) {
    const QString name = w->objectName();
    // Disabled or hidden controls are skipped and not recorded, which is allowed by the test's
    // rule.
    if (!w->isEnabled() || !w->isVisibleTo(w->window())) continue;
    clicked << name;
    const std::string before = look();
    const int opened_before = opened;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      button->click();
    } else {
      click(w);
    }
    QApplication::processEvents();
    // Controls named in the map must change the fingerprint; every other control must raise the
    // count of opened modals.
    if (acts_in_window.count(name)) {
      EXPECT_NE(look(), before) << name.toStdString() << ": " << acts_in_window.at(name);
    } else {
      EXPECT_GT(opened, opened_before) << name.toStdString() << " is enabled but opens nothing";
    }
  }
  // These controls must actually have been clicked, so the test fails if one of them is disabled
  // or hidden. button_container1 is not in the map, so it must open a window.
  for (const char* name : {"TAIL", "fproof", "shpic", "Patdef", "CalcAll", "sspress", "button_container",
                           "button_container1"}) {
    EXPECT_TRUE(clicked.contains(name)) << name;
  }
}

}  // namespace
}  // namespace dravenhol::test
