// Ctrl+Alt+C and Ctrl+Alt+P in the program's windows: a picture of the whole
// window (frame and caption included) to the clipboard or to the printer.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "gui_fixture.h"
#include "widgets/window_keys_widget.h"

namespace dravenhol::test {
namespace {

class PrintHotkeyTest : public GuiFixture {
 protected:
  void press(QWidget* target, int key, Qt::KeyboardModifiers mods) {
    QKeyEvent event(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &event);
  }
};

// Only Ctrl and Alt together with C or P act, in a window of the list.
TEST_F(PrintHotkeyTest, OnlyCtrlAltWithCOrPInTheProgramsWindowsAct) {
  PrintHotkeys keys;
  std::vector<QSize> printed;
  keys.print_picture = [&](const QImage& image) { printed.push_back(image.size()); };
  QDialog dialog;
  dialog.setObjectName("FormMOA");
  auto* box = new QLineEdit(&dialog);
  (new QVBoxLayout(&dialog))->addWidget(box);
  dialog.resize(300, 120);
  dialog.show();
  box->setFocus();
  QClipboard* clipboard = QApplication::clipboard();
  const struct {
    Qt::KeyboardModifiers mods;
    int key;
  } idle[] = {{Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_C},
              {Qt::ControlModifier, Qt::Key_C},
              {Qt::AltModifier, Qt::Key_C},
              {Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_P},
              {Qt::ControlModifier, Qt::Key_P},
              {Qt::AltModifier, Qt::Key_P},
              {Qt::ControlModifier | Qt::AltModifier, Qt::Key_X}};
  for (const auto& k : idle) {
    clipboard->setText("before");
    press(box, k.key, k.mods);
    EXPECT_EQ(clipboard->text(), "before") << k.key << " " << k.mods;
  }
  EXPECT_TRUE(printed.empty());

  press(box, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
  const QImage copied = clipboard->image();
  EXPECT_EQ(copied.size(), dialog.frameGeometry().size());
  EXPECT_TRUE(box->text().isEmpty());  // the key never reached the box
  press(box, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], dialog.frameGeometry().size());

  // The main window and windows of no name print nothing by key.
  dialog.setObjectName("Form1");
  clipboard->setText("before");
  press(box, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(clipboard->text(), "before");
}

// A window inside the main window is taken with the frame and caption drawn
// around it, not only its inside.
TEST_F(PrintHotkeyTest, AChildWindowIsTakenWithItsFrameAndCaption) {
  PrintHotkeys keys;
  QMdiArea area;
  area.resize(800, 600);
  auto* inner = new QWidget;
  inner->setObjectName("Form3");
  auto* box = new QLineEdit(inner);
  QMdiSubWindow* frame = area.addSubWindow(inner);
  frame->setWindowTitle("Dravenhol - Cartridge");
  frame->resize(400, 250);
  area.show();
  frame->show();
  box->setFocus();
  press(box, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), frame->size());
  EXPECT_GT(copied.height(), inner->height());
}

}  // namespace
}  // namespace dravenhol::test
