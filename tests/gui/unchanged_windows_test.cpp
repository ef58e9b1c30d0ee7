// Windows opened from their menus and buttons and closed without a change:
// the load stays as it was, the powder keeps its name, and the results with
// the load table on show stay current.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "base/language_file.h"
#include "editors/burning_function_window.h"
#include "engine/engine_state.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "results/estimates_widget.h"
#include "results/results_window.h"
#include "sample_program_fixture.h"
#include "shell/toolbar_widget.h"
#include "typing.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

// A key pressed in the window, where its focus is.
void press(QDialog& d, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &event);
}

class UnchangedWindows : public SampleProgramFixture {
 protected:
  UnchangedWindows() : SampleProgramFixture("dravenhol-unchanged-", ComponentKind::gun) {}

  void SetUp() override {
    const std::string source = DRAVENHOL_SOURCE_DIR;
    set_language_file(state.texts, source + "/lan/dh_english.lan");
    read_language_texts(state.texts);
    SampleProgramFixture::SetUp();
    state.settings.black_powder_file_stem = source + "/data/powders/dravnfw.";
    state.primer_file_stem = source + "/program/nameprim.";
    // The cartridge pictures where the cartridge records name them.
    fs::create_directories(folder / "data");
    fs::copy(fs::path(source) / "data/pictures", folder / "data/pictures", fs::copy_options::recursive);
    open_main_window();
    window->action("ld_tab")->trigger();
  }

  ResultsWindow* results() const { return window->findChild<ResultsWindow*>("Form7"); }
  EstimatesPanel* estimates() const { return window->findChild<EstimatesPanel*>("Form5"); }
  CartridgeWindow* cartridge() const { return window->cartridge_window(); }
  QString shown_table() const { return results()->table()->toPlainText(); }

  // The load table computed and on show. After a new cartridge the first
  // command only asks for the charge.
  void calculate() {
    ASSERT_TRUE(window->run_command("rech"));
    if (!state.engine.results_valid) window->run_command("rech");
    ASSERT_TRUE(state.engine.results_valid);
    ASSERT_FALSE(estimates()->shows_stale());
    ASSERT_TRUE(shown_table().contains(QStringLiteral("+Ba"))) << shown_table().left(200).toStdString();
  }

  void choose(const char* combo_name, const QString& name) {
    auto* combo = cartridge()->findChild<QComboBox*>(combo_name);
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(name, Qt::MatchStartsWith);
    ASSERT_GE(index, 0) << name.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  // Runs `open`, which shows the modal window `name`; `inside` may open a
  // window of its own from it or edit it. Then `close` closes the window.
  void open_and_close(const char* name, const std::function<void()>& open, const std::function<void(QDialog&)>& close,
                      const std::function<void(QDialog&)>& inside = {}) {
    expect_modal(name);
    const bool opened = act_in_modal_dialog<QDialog>(open, [&](QDialog& d) {
      EXPECT_EQ(d.objectName().toStdString(), name);
      QApplication::processEvents();
      if (inside) inside(d);
      close(d);
      if (d.isVisible()) {
        ADD_FAILURE() << name << " stays open";
        d.done(QDialog::Rejected);
      }
    });
    EXPECT_TRUE(opened) << name;
  }
  // The window closed untouched: by its button `cancel` or, without one, as by
  // the window manager's close box.
  void open_and_cancel(const char* name, const std::function<void()>& open, const char* cancel,
                       const std::function<void(QDialog&)>& inside = {}) {
    open_and_close(
        name, open,
        [cancel](QDialog& d) {
          if (!cancel) {
            d.close();
            return;
          }
          auto* button = d.findChild<QPushButton*>(cancel);
          ASSERT_NE(button, nullptr) << cancel;
          EXPECT_TRUE(button->isVisible()) << cancel;
          button->click();
        },
        inside);
  }
  void command_and_cancel(const char* item, const char* name, const char* cancel,
                          const std::function<void(QDialog&)>& inside = {}) {
    open_and_cancel(name, [this, item] { window->action(item)->trigger(); }, cancel, inside);
  }
  // The window `name` opened by the button `button` of `from`, then cancelled.
  auto from_button(const char* button, const char* name, const char* cancel) {
    return [this, button, name, cancel](QDialog& from) {
      open_and_cancel(name, [&from, button] { from.findChild<QPushButton*>(button)->click(); }, cancel);
    };
  }
  // The tail window that a tail box opens (the cartridge window's when none
  // is given), edited and closed by `close`.
  void edit_tail_and_close(const std::function<void(QDialog&)>& close, QCheckBox* tail = nullptr) {
    if (!tail) tail = cartridge()->findChild<QCheckBox*>("TAIL");
    QCheckBox* cartridge_tail = cartridge()->findChild<QCheckBox*>("TAIL");
    const bool ticked = cartridge_tail->isChecked();
    open_and_close(
        "FormTail", [tail] { tail->click(); }, close,
        [cartridge_tail, ticked](QDialog& d) {
          // The click's tick is only a wish until OK: the window behind shows the load's.
          EXPECT_EQ(cartridge_tail->isChecked(), ticked);
          type(d.findChild<QLineEdit*>("cone_lenmm"), "4.0");
          d.findChild<QRadioButton*>("Optkon1")->click();
        });
  }
  // The bore friction switched on with another pressure, then closed by `close`.
  void edit_friction_and_close(const std::function<void(QDialog&)>& close) {
    open_and_close(
        "FormBorefrict", [this] { window->action("borefriction")->trigger(); }, close,
        [](QDialog& d) {
          d.findChild<QRadioButton*>("frictiononoff1")->click();
          type(d.findChild<QLineEdit*>("sugg_P0"), "50");
        });
  }
  // Every text box of the cartridge and charge windows, by name.
  std::map<std::string, std::string> shown_boxes() const {
    std::map<std::string, std::string> shown;
    for (QWidget* w : {static_cast<QWidget*>(cartridge()), static_cast<QWidget*>(window->charge_window())}) {
      for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
        if (!box->objectName().isEmpty()) {
          shown[(w->objectName() + "." + box->objectName()).toStdString()] = box->text().toStdString();
        }
      }
    }
    return shown;
  }
  // The burning-function window is a child window, not a modal one.
  void burning_window_and_cancel(const std::function<void()>& open) {
    open();
    auto* editor = window->findChild<BurningFunctionWindow*>("Form9");
    ASSERT_NE(editor, nullptr);
    QApplication::processEvents();
    editor->findChild<QPushButton*>("vivabb")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// Each window with what opens it, from the starting load with its load table
// on show. The bullet window of the tool button comes after another bullet was
// chosen and computed, as it first rounded that bullet's values into the load.
TEST_F(UnchangedWindows, AWindowClosedWithoutAChangeLeavesTheLoadAndItsResults) {
  const struct {
    const char* window;
    std::function<void()> prepare;  // a load of its own before the window opens
    std::function<void()> open_and_cancel;
    bool same_boxes = false;  // the cartridge and charge windows' boxes read as before
  } cases[] = {
      {"burning function, Ctrl+A",
       {},
       [this] { burning_window_and_cancel([this] { window->run_command("abbrandfunktion"); }); }},
      {"burning function, tool button",
       {},
       [this] { burning_window_and_cancel([this] { click(window->toolbar()->button(2)); }); }},
      {"bullet records, Data menu", {}, [this] { command_and_cancel("bull_dat", "FormTail", "konusexit"); }},
      // Its only way out is OK, with the table as it came.
      {"ballistic coefficients",
       {},
       [this] { command_and_cancel("bull_dat", "FormTail", "konusexit", from_button("bcdef", "FormBC", "bcset")); }},
      {"weapon", {}, [this] { command_and_cancel("gun_dat", "FormGun", "f6cancel"); }},
      // Opened over the weapon's first record, which the weapon window chose for its sight values.
      {"sight adjustment",
       {},
       [this] {
         command_and_cancel("gun_dat", "FormGun", "f6cancel", from_button("moapclick", "FormMOA", "konusok"));
       }},
      {"cartridge record editor", {}, [this] { command_and_cancel("case_dat", "Form11", "abbruch"); }},
      {"case volume",
       {},
       [this] { command_and_cancel("case_dat", "Form11", "abbruch", from_button("volumen", "Form12", "abbruch")); }},
      {"black powder", {}, [this] { command_and_cancel("bpcharge", "FormBP", "Command1"); }},
      {"recoil", {}, [this] { command_and_cancel("backlash", "FormBack", "Command1"); }},
      {"unit converter", {}, [this] { command_and_cancel("conver", "Form8", "exit8"); }},
      // Its only button is OK.
      {"bore friction", {}, [this] { command_and_cancel("borefriction", "FormBorefrict", "okfriction"); }},
      {"primer and lot data", {}, [this] { command_and_cancel("addinfo", "frmPrimer", nullptr); }},
      {"print title", {}, [this] { command_and_cancel("ptitle", "FormGetInput", nullptr); }},
      {"load file", {}, [this] { command_and_cancel("lab_lod", "frmLongFile", nullptr); }},
      // Its only button is the start's OK.
      {"quick start", {}, [this] { open_and_cancel("frmFast", [this] { window->show_quick_start(); }, "Proceed"); }},
      {"free diagram set-up",
       {},
       [this] {
         open_and_cancel("FormGset", [this] { results()->findChild<QAction*>("moregraph")->trigger(); }, nullptr);
       }},
      {"bullet records, tool button, .308 165 SPSpitzer BT",
       [this] { choose("Bnam", ".308 , 165 , SPSpitzer BT"); },
       [this] { open_and_cancel("FormTail", [this] { click(window->toolbar()->button(4)); }, "konusexit"); }},
      // The tail box clicked off opens the window; its OK sets the box again.
      {"tail shape, .308 165 SPSpitzer BT",
       {},
       [this] {
         open_and_cancel("FormTail", [this] { cartridge()->findChild<QCheckBox*>("TAIL")->click(); }, "konusok");
       }},
      // Closed in any way but OK, the tail window is its Cancel: the tick and
      // every value as before the click, what was typed in it too.
      {"tail shape, edited, close box", {}, [this] { edit_tail_and_close([](QDialog& d) { d.close(); }); }, true},
      {"tail shape, edited, Alt+F4",
       {},
       [this] { edit_tail_and_close([](QDialog& d) { press(d, Qt::Key_F4, Qt::AltModifier); }); },
       true},
      {"tail shape, edited, Escape",
       {},
       [this] { edit_tail_and_close([](QDialog& d) { press(d, Qt::Key_Escape); }); },
       true},
      // The quick start's tail box as well keeps its tick.
      {"tail shape from the quick start, close box",
       {},
       [this] {
         open_and_cancel("frmFast", [this] { window->show_quick_start(); }, "Proceed", [this](QDialog& fast) {
           auto* tail = fast.findChild<QCheckBox*>("TAIL");
           const bool ticked = tail->isChecked();
           edit_tail_and_close([](QDialog& d) { d.close(); }, tail);
           EXPECT_EQ(tail->isChecked(), ticked);
         });
       },
       true},
      // The bore friction's close box and Escape are its Cancel.
      {"bore friction, edited, close box",
       {},
       [this] { edit_friction_and_close([](QDialog& d) { d.close(); }); },
       true},
      {"bore friction, edited, Escape",
       {},
       [this] { edit_friction_and_close([](QDialog& d) { press(d, Qt::Key_Escape); }); },
       true},
      {"cartridge picture",
       [this] { choose("HVolDat", ".308 Winchester"); },
       [this] {
         open_and_cancel("frmPict", [this] { cartridge()->findChild<QToolButton*>("shpic")->click(); }, nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    if (c.prepare) c.prepare();
    calculate();
    const CurrentLoad before = state.engine.load;
    const std::string table = shown_table().toStdString();
    const std::map<std::string, std::string> boxes = shown_boxes();
    const bool tail_ticked = cartridge()->findChild<QCheckBox*>("TAIL")->isChecked();
    c.open_and_cancel();
    EXPECT_TRUE(state.engine.load == before);
    EXPECT_EQ(state.engine.load.tail_checked, before.tail_checked);
    EXPECT_EQ(state.engine.load.bullet_tail_type, before.bullet_tail_type);
    EXPECT_EQ(state.engine.load.bearing_seating_depth_in, before.bearing_seating_depth_in);
    EXPECT_EQ(cartridge()->findChild<QCheckBox*>("TAIL")->isChecked(), tail_ticked);
    // The bearing depth, the volumes and the fill ratio as they were shown.
    if (c.same_boxes) {
      for (const auto& [name, text] : shown_boxes()) EXPECT_EQ(text, boxes.at(name)) << name;
    }
    EXPECT_EQ(state.engine.load.powder_name, before.powder_name);
    EXPECT_TRUE(state.engine.results_valid);
    EXPECT_FALSE(estimates()->shows_stale());
    // Not "No valid results": the table as it was.
    EXPECT_EQ(shown_table().toStdString(), table);
  }
}

}  // namespace
}  // namespace dravenhol::test
