// The main window's table commands as a user gives them, from the view menu
// or the toolbar: the results window's table takes the keys, and the load
// table is computed first.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <functional>
#include <string>

#include "engine/engine_state.h"
#include "input/cartridge_window.h"
#include "results/results_window.h"
#include "sample_program_fixture.h"
#include "shell/toolbar_widget.h"

namespace dravenhol::test {
namespace {

class ViewCommands : public SampleProgramFixture {
 protected:
  ViewCommands() : SampleProgramFixture("dravenhol-views-", ComponentKind::gun) {}

  void SetUp() override {
    SampleProgramFixture::SetUp();
    open_main_window();
    window->activateWindow();
    QApplication::processEvents();
  }

  QPlainTextEdit* table() const { return window->findChild<ResultsWindow*>("Form7")->table(); }

  void press_tool_button(int index) {
    ToolButtonBox* b = window->toolbar()->button(index);
    const QPointF at(b->width() / 2.0, b->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    QApplication::sendEvent(b, &release);
  }
};

TEST_F(ViewCommands, TheTableCommandsGiveTheTableTheKeys) {
  const struct {
    const char* command;
    int view;
    std::function<void()> give;
  } commands[] = {
      {"nodia", kViewShotTable, [this] { window->action("nodia")->trigger(); }},
      {"ld_tab", kViewLoadTable, [this] { window->action("ld_tab")->trigger(); }},
      {"button 7", kViewShotTable, [this] { press_tool_button(7); }},
      {"button 14", kViewLoadTable, [this] { press_tool_button(14); }},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command);
    // A diagram on show and the keys in the cartridge window.
    window->action("weg_press")->trigger();
    ASSERT_TRUE(window->run_command("rech"));
    ASSERT_TRUE(state.engine.results_valid);
    QWidget* elsewhere = window->cartridge_window()->findChild<QLineEdit*>("Glenz");
    elsewhere->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), elsewhere);

    c.give();
    QApplication::processEvents();
    EXPECT_EQ(state.engine.view.view_mode, c.view);
    EXPECT_EQ(QApplication::focusWidget(), table());
    // The load table is computed at once and shown in the table.
    if (c.view == kViewLoadTable) {
      EXPECT_TRUE(state.engine.load_table_done);
      EXPECT_TRUE(state.engine.results_valid);
      EXPECT_FALSE(table()->toPlainText().isEmpty());
    }
  }
}

}  // namespace
}  // namespace dravenhol::test
