/*
 * Tests the notice dialog and the parser of its formatted text lines. `parse_notice_line` splits a
 * value such as "Warning|0,0,-1,255" into its text and its bold, italic, underline and colour.
 * Each `NoticeDialog` is built from a situation (first start, accepted before, about), a text
 * lookup, a name and a version. The tests drive it by clicks, by key events sent straight to it,
 * by screen-reader toggles and by reading pixels of its grabbed picture. They check which controls
 * show, when Continue is enabled, the outcome it keeps and when it calls `toggle_tip_edit` and
 * `exit_program`.
 */
#include "shell/notice_dialog.h"

#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "gui_fixture.h"
#include "screen_reader.h"

namespace dravenhol::test {
namespace {

TEST(NoticeLine, TextAndLook) {
  // Each case gives a value and the line it must parse to: leading spaces are dropped, "-1",
  // "True" and "2" count as on while "x" does not, "&H" marks a hexadecimal colour, and a colour
  // too long for `unsigned` parses as 0.
  const struct {
    const char* value;
    const char* text;
    bool bold, italic, underline;
    unsigned color;
  } cases[] = {
      {"Title|-1", "Title", true, false, false, 0},
      {"Warning|0,0,-1,255", "Warning", false, false, true, 255},
      {"plain", "plain", false, false, false, 0},
      {"plain|", "plain", false, false, false, 0},
      {"|", "", false, false, false, 0},
      {"   spaced|True", "spaced", true, false, false, 0},
      {"letter|x", "letter", false, false, false, 0},
      {"blue|0,0,0,&HFF0000", "blue", false, false, false, 0xFF0000},
      {"too long|0,0,0,&H1234567890ABCDEF1234", "too long", false, false, false, 0},
      {"keeps 1|2|3", "keeps 1", true, false, false, 0},  // the format ends at a second "|"
  };
  // Every field is streamed with its input value, so a failure names the case that broke.
  for (const auto& c : cases) {
    const NoticeLine line = parse_notice_line(c.value);
    EXPECT_EQ(line.text, c.text) << c.value;
    EXPECT_EQ(line.bold, c.bold) << c.value;
    EXPECT_EQ(line.italic, c.italic) << c.value;
    EXPECT_EQ(line.underline, c.underline) << c.value;
    EXPECT_EQ(line.color, c.color) << c.value;
  }
}

class NoticeDialogTest : public GuiFixture {
 protected:
  // Gives fixed captions for the two page keys, so the About test can compare the toggle button's
  // caption, and "section:key" for any other key.
  static std::string text(const std::string& section, const std::string& key) {
    if (key == "text_ab") return "Page 1";
    if (key == "text_auf") return "Page 2";
    return section + ":" + key;
  }
};

TEST_F(NoticeDialogTest, FirstStartNeedsOneOfTheTwoBoxes) {
  NoticeDialog dialog(NoticeSituation::FirstStart, text, "Dravenhol", "1.0", nullptr);
  auto* go = dialog.findChild<QPushButton*>("weiter");
  auto* accept = dialog.findChild<QCheckBox*>("acceptiert");
  auto* refuse = dialog.findChild<QCheckBox*>("Check2");
  EXPECT_FALSE(go->isEnabled());
  // `isVisibleTo` asks whether the button would show with the dialog, which is never shown in this
  // test.
  EXPECT_FALSE(dialog.findChild<QPushButton*>("schluss")->isVisibleTo(&dialog));
  // Ticking only the refusal is enough to enable Continue; ticking the acceptance afterwards
  // unticks the refusal.
  refuse->click();
  EXPECT_TRUE(go->isEnabled());
  accept->click();
  EXPECT_FALSE(refuse->isChecked());
  go->click();
  EXPECT_EQ(dialog.outcome(), NoticeDialog::Outcome::Continue);
}

// A screen reader ticks a box through the accessibility interface, without a
// click: Continue follows the boxes' state all the same, and the boxes still
// exclude each other.
TEST_F(NoticeDialogTest, ContinueFollowsTheBoxesStateNotTheClicks) {
  NoticeDialog dialog(NoticeSituation::FirstStart, text, "Dravenhol", "1.0", nullptr);
  auto* go = dialog.findChild<QPushButton*>("weiter");
  auto* accept = dialog.findChild<QCheckBox*>("acceptiert");
  auto* refuse = dialog.findChild<QCheckBox*>("Check2");
  // Here the boxes change with no click, so Continue must follow their checked state.
  toggle_as_screen_reader(accept);
  ASSERT_TRUE(accept->isChecked());
  EXPECT_TRUE(go->isEnabled());
  toggle_as_screen_reader(refuse);
  EXPECT_FALSE(accept->isChecked());
  EXPECT_TRUE(go->isEnabled());
  // A second toggle unticks the refusal and leaves both boxes empty, so Continue is disabled
  // again.
  toggle_as_screen_reader(refuse);
  EXPECT_FALSE(go->isEnabled());
  // `setChecked` emits `toggled` but not `clicked`, so this proves Continue follows the state.
  accept->setChecked(true);  // as code sets it
  EXPECT_TRUE(go->isEnabled());
  go->click();
  EXPECT_EQ(dialog.outcome(), NoticeDialog::Outcome::Continue);
}

TEST_F(NoticeDialogTest, RefusalAndAboutAndPages) {
  NoticeDialog first(NoticeSituation::FirstStart, text, "Dravenhol", "1.0", nullptr);
  first.findChild<QCheckBox*>("Check2")->click();
  first.findChild<QPushButton*>("weiter")->click();
  // Continuing with only the refusal ticked ends with Refused, not Continue.
  EXPECT_EQ(first.outcome(), NoticeDialog::Outcome::Refused);

  NoticeDialog about(NoticeSituation::About, text, "Dravenhol", "1.0", nullptr);
  EXPECT_FALSE(about.findChild<QCheckBox*>("acceptiert")->isVisibleTo(&about));
  // The "&" marks the mnemonic letter of the OK caption.
  EXPECT_EQ(about.findChild<QPushButton*>("weiter")->text(), "&OK");
  auto* toggle = about.findChild<QPushButton*>("wechsel");
  EXPECT_EQ(toggle->text(), "Page 1");
  // The first click goes to page 1 and hides OK; the second goes to page 2.
  toggle->click();
  EXPECT_EQ(about.page(), 1);
  EXPECT_FALSE(about.findChild<QPushButton*>("weiter")->isVisibleTo(&about));
  toggle->click();
  EXPECT_EQ(about.page(), 2);
}

TEST_F(NoticeDialogTest, KeysForVersionTipEditAndExit) {
  NoticeDialog dialog(NoticeSituation::AcceptedBefore, text, "Dravenhol", "1.0", nullptr);
  bool tip_edit = false;
  int exits = 0;
  // Flips the flag and returns its new value, which the dialog shows as -1 for on and 0 for off.
  dialog.toggle_tip_edit = [&] { return tip_edit = !tip_edit; };
  dialog.exit_program = [&] {
    ++exits;
    return false;
  };
  // Set before any key press, since Ctrl+Alt+V only shows this text.
  dialog.version_text = " Ver. 2.05.0017";
  const auto press = [&](int key, Qt::KeyboardModifiers mods) {
    QKeyEvent event(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(&dialog, &event);
  };
  // Returns the first label showing either the tip-edit state or the version, or an empty string
  // when none does.
  const auto shown = [&] {
    for (QLabel* l : dialog.findChildren<QLabel*>()) {
      if (l->text().startsWith("TIPEDIT") || l->text().startsWith(" Ver.")) return l->text().toStdString();
    }
    return std::string();
  };
  press(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(shown(), " Ver. 2.05.0017");
  press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(shown(), "TIPEDIT -1");
  press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(shown(), "TIPEDIT 0");
  EXPECT_FALSE(tip_edit);
  // With Shift added the shortcut does not fire, so the label still shows the last tip-edit state.
  press(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);  // must match exactly
  EXPECT_EQ(shown(), "TIPEDIT 0");
  // Alt+F4 calls `exit_program` once; it returns false, so the program does not end.
  press(Qt::Key_F4, Qt::AltModifier);
  EXPECT_EQ(exits, 1);
}

// Alt+F4 and the window manager's close box ask the exit question; Cancel
// keeps the dialog, OK closes it with Ended. Escape decides nothing.
TEST_F(NoticeDialogTest, ClosingAsksTheExitQuestionAndCancelKeepsTheDialog) {
  // Runs once with Alt+F4 and once with a plain close request.
  for (const bool by_key : {true, false}) {
    NoticeDialog dialog(NoticeSituation::FirstStart, text, "Dravenhol", "1.0", nullptr);
    bool confirm = false;
    int asked = 0;
    dialog.exit_program = [&] {
      ++asked;
      return confirm;
    };
    dialog.show();
    const auto request_close = [&] {
      if (by_key) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
        QApplication::sendEvent(&dialog, &event);
      } else {
        dialog.close();
      }
    };
    // Escape comes first, to show it neither asks the question nor closes.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(asked, 0);
    request_close();
    EXPECT_EQ(asked, 1) << by_key;
    EXPECT_TRUE(dialog.isVisible()) << by_key;
    // A refused exit leaves the dialog open with the outcome Cancelled.
    EXPECT_EQ(dialog.outcome(), NoticeDialog::Outcome::Cancelled) << by_key;
    confirm = true;
    // With the answer now yes, the same request closes the dialog and sets Ended.
    request_close();
    EXPECT_EQ(asked, 2) << by_key;
    EXPECT_FALSE(dialog.isVisible()) << by_key;
    EXPECT_EQ(dialog.outcome(), NoticeDialog::Outcome::Ended) << by_key;
  }
}

// The about box decides nothing: its close box and Escape close it as its OK
// does, without the exit question.
TEST_F(NoticeDialogTest, AboutClosesByItsCloseBoxAndEscapeAsByOk) {
  // Runs once with Escape and once with a plain close request.
  for (const bool by_escape : {true, false}) {
    NoticeDialog about(NoticeSituation::About, text, "Dravenhol", "1.0", nullptr);
    int asked = 0;
    about.exit_program = [&] {
      ++asked;
      return false;
    };
    about.show();
    if (by_escape) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&about, &escape);
    } else {
      about.close();
    }
    EXPECT_FALSE(about.isVisible()) << by_escape;
    // Either way the outcome is Continue, as OK gives, and `exit_program` is never called.
    EXPECT_EQ(about.outcome(), NoticeDialog::Outcome::Continue) << by_escape;
    EXPECT_EQ(asked, 0) << by_escape;
  }
}

// A fixed dialog without control box, white, with the emblem at the top left,
// the refusal on red in yellow letters and the acceptance on green.
TEST_F(NoticeDialogTest, HasNoControlBoxAndThePaintedLook) {
  NoticeDialog dialog(NoticeSituation::FirstStart, text, "Dravenhol", "1.0", nullptr);
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
  dialog.show();
  // The colours are read from a grabbed picture of the whole dialog; `colour_at` maps a child's
  // point into the dialog's coordinates first.
  const QImage picture = dialog.grab().toImage();
  const auto colour_at = [&](QWidget* w, QPoint at) { return picture.pixelColor(w->mapTo(&dialog, at)); };
  // A point 3 pixels in from the right edge at half height lies on the dialog's own background.
  EXPECT_EQ(picture.pixelColor(dialog.width() - 3, dialog.height() / 2), QColor(Qt::white));

  QWidget* emblem = dialog.findChild<QWidget*>("Picture1");
  ASSERT_NE(emblem, nullptr);
  // The emblem's top-left corner lies in the first eighth of the width and of the height.
  EXPECT_LT(emblem->mapTo(&dialog, QPoint(0, 0)).x(), dialog.width() / 8);
  EXPECT_LT(emblem->mapTo(&dialog, QPoint(0, 0)).y(), dialog.height() / 8);
  int coloured = 0;
  for (int y = 0; y < emblem->height(); ++y) {
    for (int x = 0; x < emblem->width(); ++x) {
      // Counts strongly coloured pixels (saturation above 100 of 255), so a blank or grey emblem
      // fails.
      if (colour_at(emblem, {x, y}).saturation() > 100) ++coloured;
    }
  }
  EXPECT_GT(coloured, 100);  // the curve and the cartridge are drawn

  auto* refuse = dialog.findChild<QCheckBox*>("Check2");
  auto* accept = dialog.findChild<QCheckBox*>("acceptiert");
  // Samples 3 pixels in from the box's right edge at half its height, a point on the box's
  // background.
  const QPoint edge(refuse->width() - 3, refuse->height() / 2);
  EXPECT_EQ(colour_at(refuse, edge), QColor(255, 0, 0));
  EXPECT_EQ(colour_at(accept, QPoint(accept->width() - 3, accept->height() / 2)), QColor(0, 255, 0));
  // The refusal's letters come from its palette, not from the picture.
  EXPECT_EQ(refuse->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  // The refusal stands at the left, the acceptance at the right, side by side.
  EXPECT_LT(refuse->mapTo(&dialog, QPoint(0, 0)).x(), accept->mapTo(&dialog, QPoint(0, 0)).x());
  // Equal tops mean the two boxes stand on one row.
  EXPECT_EQ(refuse->mapTo(&dialog, QPoint(0, 0)).y(), accept->mapTo(&dialog, QPoint(0, 0)).y());
}

}  // namespace
}  // namespace dravenhol::test
