// The whole start of the program in a fresh home folder: seeding, notice,
// first calculation, settings written; a second start reads them back.
#include "shell/startup_window.h"

#include <QAbstractButton>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>

#include "engine/engine_state.h"
#include "components/reference_curve.h"
#include "gui_fixture.h"
#include "notice_answer.h"
#include "recording_notifier.h"
#include "results/diagram_widget.h"
#include "results/estimates_widget.h"
#include "shell/notifier_widget.h"
#include "results/results_window.h"
#include "shell/main_window.h"
#include "shell/program_state.h"
#include "ui/ini.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

class Startup : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    expect_modal("Form2");
    user_folder = fs::path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString()) / "Dravenhol";
    fs::remove_all(user_folder);
  }
  // One start; returns what the program state held after the first calculation.
  struct Seen {
    bool started = false;
    bool results_valid = false;
    std::string muzzle_velocity;
    std::size_t powders = 0;
  };
  Seen start(const char* box) {
    NoticeAnswer answer(box);
    Seen seen;
    StartOptions options;
    // The built program's folder: the shipped files and the companion library lie beside it.
    options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
    options.started = [&seen](ProgramState& state, MainWindow&) {
      seen.started = true;
      seen.results_valid = state.engine.results_valid;
      seen.muzzle_velocity = state.engine.estimates.Vnull;
      seen.powders = state.tables.powder_list.items.size();
      QTimer::singleShot(0, [] { QApplication::exit(0); });
    };
    run_program(gui_application(), options);
    return seen;
  }
  fs::path user_folder;
};

TEST_F(Startup, FreshStartSeedsComputesAndSavesThenReadsBack) {
  const Seen first = start("acceptiert");
  ASSERT_TRUE(first.started);
  EXPECT_TRUE(first.results_valid);
  EXPECT_FALSE(first.muzzle_velocity.empty());
  EXPECT_GE(first.powders, 40u);
  const fs::path settings = user_folder / "dravnfw.set";
  ASSERT_TRUE(fs::exists(settings));
  EXPECT_TRUE(fs::exists(user_folder / "lan" / "dh_english.lan"));
  EXPECT_TRUE(fs::exists(user_folder / "data" / "powders" / "dravnfw.pro"));
  EXPECT_EQ(read_ini_value("startup", "accept", settings), "-1");
  // The settings were written after the calculation: the view and the load are there.
  EXPECT_FALSE(read_ini_value("startup", "grftyp", settings).empty());
  EXPECT_EQ(read_ini_value("metrics", "pattyp", settings), ".300 Winchester Magnum");
  EXPECT_NE(read_ini_value("transfer", "bfile", user_folder / "dravnfw.xmt"), "");

  // The second start finds the folder, shows the accepted notice and computes again.
  const Seen second = start("acceptiert");
  ASSERT_TRUE(second.started);
  EXPECT_EQ(second.muzzle_velocity, first.muzzle_velocity);
}

// After the first start the notice fills the remarks box for a few seconds;
// then the box shows the run's remarks again in the evaluation's colours.
TEST_F(Startup, AfterTheNoticeTheRemarksShowTheEvaluationsColours) {
  NoticeAnswer answer("acceptiert");
  bool notice_shown = false;
  QColor text_during_notice;
  QColor text_after;
  QColor back_after;
  QString remarks_after;
  Color evaluated = kWhite;
  std::string merker;
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState& state, MainWindow& window) {
    auto* panel = window.findChild<EstimatesPanel*>("Form5");
    ASSERT_NE(panel, nullptr);
    auto* remarks = panel->findChild<QPlainTextEdit*>("merker");
    ASSERT_NE(remarks, nullptr);
    // The first look at the window after the notice was accepted.
    window.run_command("result");
    QApplication::processEvents();
    notice_shown = panel->remarks_enlarged();
    text_during_notice = remarks->palette().color(QPalette::Text);
    auto* timer = panel->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    timer->setInterval(1);  // the five seconds, shortened
    QElapsedTimer waited;
    waited.start();
    while (panel->remarks_enlarged() && waited.elapsed() < 2000) QApplication::processEvents();
    text_after = remarks->palette().color(QPalette::Text);
    back_after = remarks->palette().color(QPalette::Base);
    remarks_after = remarks->toPlainText();
    evaluated = state.engine.estimates.remarks_text_color;
    merker = state.engine.estimates.merker;
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  EXPECT_TRUE(notice_shown);
  EXPECT_EQ(text_during_notice, QColor(255, 255, 0));
  EXPECT_EQ(text_after, to_qcolor(evaluated));
  EXPECT_EQ(back_after, QColor(Qt::white));
  EXPECT_EQ(remarks_after, QString::fromStdString(merker).replace("\r\n", "\n"));
}

// The keys every child window shares act alike in the four windows: the main
// window's menu keys never reach a control, Ctrl+O does what its disabled
// menu item does, and Alt+Page Up leaves the window for the main window.
TEST_F(Startup, EveryChildWindowTakesTheSharedKeysBeforeItsControls) {
  NoticeAnswer answer("acceptiert");
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState& state, MainWindow& window) {
    window.run_command("nodia");  // the results window shows its table
    const std::pair<const char*, const char*> targets[] = {
        {"Form3", "Glenz"}, {"Form4", "MPgn"}, {"Form5", "merker"}, {"Form7", "Text1"}};
    for (const auto& [form, name] : targets) {
      SCOPED_TRACE(name);
      auto* target = window.findChild<QWidget*>(form)->findChild<QWidget*>(name);
      ASSERT_NE(target, nullptr);
      for (int k : {Qt::Key_A, Qt::Key_E, Qt::Key_G, Qt::Key_L, Qt::Key_M, Qt::Key_R}) {
        QKeyEvent override_event(QEvent::ShortcutOverride, k, Qt::ControlModifier);
        override_event.ignore();
        QApplication::sendEvent(target, &override_event);
        EXPECT_FALSE(override_event.isAccepted()) << k;
      }
      const auto press = [&](int k, Qt::KeyboardModifiers mods) {
        target->setFocus(Qt::OtherFocusReason);
        QKeyEvent event(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(target, &event);
      };
      press(Qt::Key_A, Qt::ControlModifier);  // not "select all"
      if (auto* edit = qobject_cast<QLineEdit*>(target)) EXPECT_FALSE(edit->hasSelectedText());
      if (auto* text = qobject_cast<QPlainTextEdit*>(target)) EXPECT_FALSE(text->textCursor().hasSelection());
      EXPECT_FALSE(target->hasFocus());
      press(Qt::Key_O, Qt::ControlModifier);
      EXPECT_FALSE(state.additional_load_data_on);
      EXPECT_FALSE(window.action("addinfo")->isChecked());
      press(Qt::Key_PageUp, Qt::AltModifier);
      EXPECT_FALSE(target->hasFocus());
    }
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
}

// The curve kept in the settings file comes back at the next start and is
// drawn in the pressure-over-time view while its menu item is checked.
TEST_F(Startup, TheStoredReferenceCurveIsDrawnWhileItsItemIsChecked) {
  ASSERT_TRUE(start("acceptiert").started);
  ReferenceCurve curve;
  for (int i = 1; i <= kReferencePoints; ++i) {
    curve.reference_times_ms[static_cast<std::size_t>(i)] = 0.1 * i;
    curve.reference_pressures_mpa[static_cast<std::size_t>(i)] = 10.0 * i;
  }
  RecordingNotifier notifier;
  ASSERT_TRUE(write_reference_curve(user_folder / "dravnfw.set", curve, notifier));

  NoticeAnswer answer("acceptiert");
  bool complete = false;
  bool item_enabled = false;
  std::size_t shown = 0;
  std::size_t hidden = 1;
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState& state, MainWindow& window) {
    complete = state.reference_curve_item.enabled;
    item_enabled = window.action("refdruck")->isEnabled() && window.action("refdruck")->isChecked();
    window.run_command("Zeit_press");
    auto* results = window.findChild<ResultsWindow*>();
    ASSERT_NE(results, nullptr);
    shown = results->diagram()->model().reference_points.size();
    window.action("refdruck")->trigger();
    hidden = results->diagram()->model().reference_points.size();
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  EXPECT_TRUE(complete);
  EXPECT_TRUE(item_enabled);
  EXPECT_EQ(shown, 12u);
  EXPECT_EQ(hidden, 0u);
}

// Picks the list entry whose text begins with `text` as a user's choice would.
bool choose(QWidget& window, const char* combo_name, const QString& text) {
  auto* combo = window.findChild<QComboBox*>(combo_name);
  if (!combo) return false;
  const int index = combo->findText(text, Qt::MatchStartsWith);
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  return true;
}

TEST_F(Startup, AUserChoosesCartridgeBulletPowderAndChargeThenCalculates) {
  NoticeAnswer answer("acceptiert");
  std::string first_velocity;
  std::string second_velocity;
  bool second_valid = false;
  StartOptions options;
  options.program_folder = fs::path(DRAVENHOL_PROGRAM_PATH).parent_path().string();
  options.started = [&](ProgramState& state, MainWindow& window) {
    first_velocity = state.engine.estimates.Vnull;
    ASSERT_TRUE(choose(window, "HVolDat", ".308 Winchester"));
    ASSERT_TRUE(choose(window, "Bnam", ".308 , 168"));
    // The starting charge would overfill the smaller case: the charge first.
    auto* grains = window.findChild<QLineEdit*>("MPgn");
    ASSERT_NE(grains, nullptr);
    grains->setFocus();
    grains->setText("43");
    ASSERT_TRUE(choose(window, "PulvDat", "DH-R 530"));
    // Another cartridge was chosen: the first OK asks for the charge, the second calculates.
    auto* ok = window.findChild<QPushButton*>("Patdef");
    ok->click();
    ok->click();
    second_valid = state.engine.results_valid;
    second_velocity = state.engine.estimates.Vnull;
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  };
  run_program(gui_application(), options);
  EXPECT_TRUE(second_valid);
  EXPECT_NE(second_velocity, first_velocity);
  // The settings file holds the new load after the calculation.
  const fs::path settings = user_folder / "dravnfw.set";
  EXPECT_EQ(read_ini_value("metrics", "pattyp", settings), ".308 Winchester");
  EXPECT_EQ(read_ini_value("chargedata", "pulver", settings), "DH-R 530");
  EXPECT_EQ(read_ini_value("chargedata", "powwht", settings), "43");
}

TEST_F(Startup, RefusingTheNoticeEndsWithoutABulletFile) {
  const Seen seen = start("Check2");
  EXPECT_FALSE(seen.started);
  const fs::path settings = user_folder / "dravnfw.set";
  EXPECT_EQ(read_ini_value("startup", "accept", settings), "0");
  EXPECT_EQ(read_ini_value("transfer", "bfile", user_folder / "dravnfw.xmt"), "");
}

}  // namespace
}  // namespace dravenhol::test
