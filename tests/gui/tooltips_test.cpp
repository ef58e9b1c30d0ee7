// The program's tooltips as the user meets them: the tip window beside the
// pointer with the text of the tip file, the ttips switch, the tip editor on
// "E" in any window, and every tip key of the windows present in all four
// tip files.
#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>
#include <set>
#include <string>

#include "base/ini.h"
#include "base/language_file.h"
#include "components/default_state.h"
#include "counting_services.h"
#include "editors/burning_function_window.h"
#include "editors/cartridge_editor_window.h"
#include "editors/powder_record_list_dialog.h"
#include "gui_fixture.h"
#include "input/bullet_shape_dialog.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "input/picture_window.h"
#include "input/primer_dialog.h"
#include "input/quick_start_window.h"
#include "input/weapon_dialog.h"
#include "program/program_state.h"
#include "program/startup.h"
#include "program_window.h"
#include "recording_notifier.h"
#include "results/powder_table_setup_dialog.h"
#include "shell/main_window.h"
#include "shell/toolbar_widget.h"
#include "widgets/file_dialog_window.h"
#include "widgets/tooltip_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

const std::string kSource = DRAVENHOL_SOURCE_DIR;

class Tooltips_ : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    start_shipped_program(state, recorder, fs::temp_directory_path() / "dravenhol-tooltips.set");
    window = open_program_window(state, services);
    window->activateWindow();
    QApplication::processEvents();
    // Start-up checks the switch through the main window's notifier.
    window->action("ttips")->setChecked(true);
    tips = window->tooltips();
    ASSERT_NE(tips, nullptr);
    // The pointer rests where the test puts it.
    tips->pointer_position = [this] { return pointer; };
    tips->widget_at = [this](const QPoint&) { return under; };
  }
  void TearDown() override {
    window.reset();
    std::error_code ec;
    fs::remove_all(user_tips(), ec);
    GuiFixture::TearDown();
  }
  static fs::path user_tips() {
    return fs::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) / "tips";
  }
  // The pointer over a control, then one tick.
  void hover(QWidget* control, int dx = 0) {
    under = control;
    pointer = control->mapToGlobal(QPoint(control->width() / 2 + dx, control->height() / 2));
    tips->poll();
  }
  QString shown() const { return tips->tip_window()->isVisible() ? tips->tip_window()->text() : QString(); }

  ProgramState state;
  RecordingNotifier recorder;
  CountingServices services;
  std::unique_ptr<MainWindow> window;
  Tooltips* tips = nullptr;
  QPoint pointer;
  QWidget* under = nullptr;
};

TEST_F(Tooltips_, AToolButtonShowsItsTextNeverItsKey) {
  QWidget* open_button = window->toolbar()->button(0);
  hover(open_button);
  ASSERT_TRUE(tips->tip_window()->isVisible());
  EXPECT_EQ(tips->timer()->interval(), kTipPendingIntervalMs);
  const QString text = shown();
  EXPECT_TRUE(text.contains("load file")) << text.toStdString();
  EXPECT_FALSE(text.contains("bt_sav"));
  EXPECT_FALSE(open_button->toolTip().contains("bt_"));
  screenshot(*tips->tip_window(), "tooltip_toolbar");
  // Beside the pointer, below and to the right, with the marker at the top left.
  EXPECT_GT(tips->tip_window()->x(), pointer.x());
  EXPECT_GT(tips->tip_window()->y(), pointer.y());
  EXPECT_EQ(tips->tip_window()->marker_corner(), 0);

  // Another control: hidden at the next tick, its own tip at the one after.
  QWidget* ok = window->charge_window()->findChild<QWidget*>("CalcAll");
  ASSERT_NE(ok, nullptr);
  hover(ok);
  EXPECT_FALSE(tips->tip_window()->isVisible());
  tips->poll();
  EXPECT_TRUE(shown().contains("calculate")) << shown().toStdString();
}

TEST_F(Tooltips_, AControlWithoutATextShowsTheMissingTipWords) {
  auto* box = window->cartridge_window()->findChild<QLineEdit*>("method");
  ASSERT_NE(box, nullptr);
  set_tip_key(box, "no_such_key");
  hover(box);
  EXPECT_TRUE(tips->tip_window()->isVisible());
  EXPECT_EQ(tips->tip_text(), "No tip - error in english language tip file");
  state.tip_edit_mode = true;
  hover(window->toolbar()->button(1));
  hover(box);
  EXPECT_EQ(shown().trimmed(), "?");
}

TEST_F(Tooltips_, TheSwitchHidesAShownTip) {
  hover(window->toolbar()->button(2));
  ASSERT_TRUE(tips->tip_window()->isVisible());
  window->action("ttips")->setChecked(false);
  tips->poll();
  EXPECT_FALSE(tips->tip_window()->isVisible());
  hover(window->toolbar()->button(3));
  EXPECT_FALSE(tips->tip_window()->isVisible());
}

// An open dropdown list is never covered: its combo's tip goes when the list
// opens, none comes while it is open, and the combo's tip is back once it closed.
TEST_F(Tooltips_, AnOpenDropdownListShowsNoTip) {
  window->charge_window()->refresh_list();
  auto* powders = window->charge_window()->findChild<QComboBox*>("PulvDat");
  ASSERT_NE(powders, nullptr);
  ASSERT_GT(powders->count(), 0);
  hover(powders);
  ASSERT_TRUE(tips->tip_window()->isVisible());
  powders->showPopup();
  QApplication::processEvents();
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  EXPECT_FALSE(tips->tip_window()->isVisible());
  hover(powders, 3);
  EXPECT_FALSE(tips->tip_window()->isVisible());
  QWidget* list = powders->view()->viewport();
  hover(list);
  hover(list, 5);
  EXPECT_FALSE(tips->tip_window()->isVisible());
  powders->hidePopup();
  QApplication::processEvents();
  hover(powders, -2);
  tips->poll();
  EXPECT_TRUE(tips->tip_window()->isVisible());
}

TEST_F(Tooltips_, ELetterEditsTheShownTipOnlyInEditModeAndOnlyTheUsersCopy) {
  auto* box = window->cartridge_window()->findChild<QLineEdit*>("method");
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->clear();
  hover(box);
  ASSERT_TRUE(tips->tip_window()->isVisible());
  std::string offered;
  int asked = 0;
  window->input_box_hook = [&](const std::string& prompt, const std::string&, const std::string& text, int mode) {
    ++asked;
    offered = text;
    EXPECT_EQ(prompt, state.texts.message(tip_message::edit_prompt));
    EXPECT_EQ(mode, kInputBoxLarge);
    return InputBoxAnswer{"My own words\r\nin two lines", mode};
  };
  // Outside the edit mode "E" is typed into the box.
  QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::ShiftModifier, "E");
  QApplication::sendEvent(box, &e);
  EXPECT_EQ(box->text(), "E");
  EXPECT_EQ(asked, 0);

  const std::string shipped_before = read_ini_value("english", "pmeth", state.texts.tip_file);
  state.tip_edit_mode = true;
  QKeyEvent e2(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, "e");
  QApplication::sendEvent(box, &e2);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(box->text(), "E") << "the key opened the editor and was not typed";
  EXPECT_EQ(offered, shipped_before);
  EXPECT_EQ(read_ini_value("english", "pmeth", state.texts.tip_file), shipped_before);
  EXPECT_EQ(read_ini_value("english", "pmeth", user_tips() / "dh_english.tip"), "My own words\xC2\xACin two lines");
  // The next showing takes the user's text.
  hover(window->toolbar()->button(0));
  tips->tip_window()->hide();
  hover(box);
  EXPECT_TRUE(shown().contains("My own words")) << shown().toStdString();
}

// Escape in the editor gives back what it offered: nothing is written, not
// even the "?" of a control without a tip, and no warning comes.
TEST_F(Tooltips_, LeavingTheEditorAsOfferedWritesNothing) {
  auto* box = window->cartridge_window()->findChild<QLineEdit*>("method");
  ASSERT_NE(box, nullptr);
  set_tip_key(box, "no_such_key");
  state.tip_edit_mode = true;
  box->setFocus();
  hover(box);
  ASSERT_EQ(shown().trimmed(), "?");
  int asked = 0;
  window->input_box_hook = [&](const std::string&, const std::string&, const std::string& text, int mode) {
    ++asked;
    return InputBoxAnswer{text, mode};
  };
  QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, "e");
  QApplication::sendEvent(box, &e);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(fs::exists(user_tips() / "dh_english.tip"));
}

TEST_F(Tooltips_, NearTheScreensEdgesTheTipTurnsToThePointerSide) {
  TipWindow& tip = *tips->tip_window();
  const QRect screen(0, 0, 1000, 800);
  struct Case {
    QPoint pointer;
    int corner;  // 0 top left, 1 top right, 2 bottom left, 3 bottom right
  };
  for (const Case& c : {Case{{100, 100}, 0}, Case{{995, 100}, 1}, Case{{100, 795}, 2}, Case{{995, 795}, 3}}) {
    tip.show_text("A tip of a few words", c.pointer, screen);
    EXPECT_EQ(tip.marker_corner(), c.corner) << c.pointer.x() << "," << c.pointer.y();
    const QRect placed = tip.geometry();
    EXPECT_TRUE(screen.contains(placed)) << c.pointer.x() << "," << c.pointer.y();
    EXPECT_FALSE(placed.contains(c.pointer));
  }
}

// ---- Every tip key of the windows in every tip file ----

void collect_keys(const QWidget& root, std::set<std::string>& keys) {
  const std::string own = tip_key(&root);
  if (!own.empty()) keys.insert(own);
  for (const QWidget* w : root.findChildren<QWidget*>()) {
    const std::string key = tip_key(w);
    if (!key.empty()) keys.insert(key);
  }
}

TEST_F(Tooltips_, EveryTipFileHasATextForEveryControlOfTheWindows) {
  std::set<std::string> keys;
  collect_keys(*window, keys);
  const QFont font = window->font();
  {
    FileDialogRequest request;
    LongFileDialog dialog(request, state.texts, state.engine.program_title, recorder, font, window.get());
    collect_keys(dialog, keys);
  }
  {
    QuickStartWindow dialog(state, recorder, QuickStartHooks{}, font, window.get());
    collect_keys(dialog, keys);
  }
  {
    PrimerDialog dialog(state, recorder, font, window.get());
    collect_keys(dialog, keys);
  }
  {
    BulletShapeDialog dialog(state, recorder, BulletShapeMode::full, font, window.get());
    collect_keys(dialog, keys);
  }
  {
    CartridgePictureWindow dialog(state, recorder, window.get());
    collect_keys(dialog, keys);
  }
  {
    WeaponDialog dialog(state, recorder, font, window.get());
    collect_keys(dialog, keys);
  }
  {
    PowderTableSetupDialog dialog(state, recorder, font, window.get());
    collect_keys(dialog, keys);
  }
  {
    CartridgeEditorWindow dialog(state, recorder, font, window.get());
    collect_keys(dialog, keys);
  }
  {
    PowderRecordListDialog dialog(state, recorder, font, NewPowderTexts{}, window.get());
    collect_keys(dialog, keys);
  }
  {
    BurningFunctionWindow burning(state, recorder, services, window->charge_window(), window.get());
    collect_keys(burning, keys);
  }
  // The toolbar, the input windows and the dialogs above all have their tips.
  EXPECT_GT(keys.size(), 140U);
  for (const char* language : {"english", "german", "french", "russian"}) {
    const fs::path lan = fs::path(kSource) / "lan" / (std::string("dh_") + language + ".lan");
    const fs::path tip = fs::path(kSource) / "lan" / (std::string("dh_") + language + ".tip");
    // The section is the language's name as its language file gives it.
    std::string section = read_ini_value("language", "language", lan);
    if (section.empty()) section = language;
    const IniReader reader(tip);
    std::string missing;
    for (const std::string& key : keys) {
      if (reader.value(section, key).empty()) missing += key + " ";
    }
    EXPECT_EQ(missing, "") << tip << " [" << section << "]";
  }
}

}  // namespace
}  // namespace dravenhol::test
