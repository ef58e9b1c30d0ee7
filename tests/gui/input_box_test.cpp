// The program's own input box: every way out accepts, except the
// cancel-printing button, which gives back the text offered.
#include "widgets/input_box_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "gui_fixture.h"

namespace dravenhol::test {
namespace {

class InputBoxTest : public GuiFixture {
 protected:
  // A box open as the user sees it; the test types and presses.
  std::unique_ptr<InputBoxDialog> open_box(int mode, const std::string& offered = "offered") {
    expect_modal("FormGetInput");
    auto box = std::make_unique<InputBoxDialog>("Prompt:", "Title", offered, mode, "&Cancel printing", 3000.0,
                                                QFont());
    box->open();
    box->text_box()->setFocus();
    box->text_box()->moveCursor(QTextCursor::End);
    return box;
  }
};

TEST_F(InputBoxTest, OneLineModesAcceptWithEnterAndEscapeKeepingTheText) {
  for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
    auto box = open_box(kInputBoxLine);
    EXPECT_FALSE(box->stop_button()->isVisible());
    QTest::keyClicks(box->text_box(), " text");
    QTest::keyClick(box->text_box(), static_cast<Qt::Key>(key));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), QDialog::Accepted);
    EXPECT_EQ(box->answer().text, "offered text");
    EXPECT_EQ(box->answer().code, kInputBoxLine);
  }
  // Closing the window (Alt+F4) is taken as OK too.
  auto box = open_box(kInputBoxLineWithStop);
  QTest::keyClicks(box->text_box(), "!");
  box->close();
  EXPECT_EQ(box->answer().text, "offered!");
  EXPECT_EQ(box->answer().code, kInputBoxLineWithStop);
}

TEST_F(InputBoxTest, CancelPrintingGivesBackTheTextOffered) {
  auto box = open_box(kInputBoxLineWithStop, "two\r\nlines");
  ASSERT_TRUE(box->stop_button()->isVisible());
  EXPECT_EQ(box->stop_button()->text(), "&Cancel printing");
  QTest::keyClicks(box->text_box(), " edited");
  box->stop_button()->click();
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(box->answer().text, "two\r\nlines");
  EXPECT_EQ(box->answer().code, kInputBoxStopPrinting);
}

TEST_F(InputBoxTest, LargeModeTakesLineBreaksAndNoBracketsAreTyped) {
  auto box = open_box(kInputBoxLarge, "");
  QTest::keyClicks(box->text_box(), "[a]");
  QTest::keyClick(box->text_box(), Qt::Key_Return);
  QTest::keyClicks(box->text_box(), "b");
  EXPECT_TRUE(box->isVisible());
  box->ok_button()->click();
  EXPECT_EQ(box->answer().text, "a\nb");
  EXPECT_EQ(box->answer().code, kInputBoxLarge);
  // The large box follows the tooltip width: 3000 twips x 1.05 at 15 twips a pixel.
  EXPECT_EQ(box->text_box()->width(), 210);
}

}  // namespace
}  // namespace dravenhol::test
