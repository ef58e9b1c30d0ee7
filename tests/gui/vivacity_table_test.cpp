// The burning-function editor's vivacity table inside the main window on the
// starting load: the table Calc through two picked rows and through the
// averages, handed to the charge window; a refused table or fit hands nothing
// over; the table's file saved and read back through the program's file dialog.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "base/format.h"
#include "base/ini.h"
#include "counting_services.h"
#include "editors/burning_function_window.h"
#include "editors/burning_plot_widget.h"
#include "editors/vivacity_table_widget.h"
#include "gui_fixture.h"
#include "input/charge_window.h"
#include "program/program_state.h"
#include "program_window.h"
#include "scripted_file_dialog.h"
#include "typing.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

class VivacityTableTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    ASSERT_TRUE(temporary.isValid());
    folder = temporary.path().toStdString();
    fs::create_directories(folder / "data");
    state.files.base_folder = folder.string() + "/";
    state.files.settings_file = (folder / "dravnfw.set").string();
    for (const int n : {5, 6, 7, 11, 12, 13, 14}) {
      state.texts.form_misc_texts[static_cast<std::size_t>(n)] = "<" + std::to_string(n) + ">";
    }
    window = open_program_window(state, services);
    window->file_dialog_window = script.window();
    set_starting_load(state.engine, window->notifier());
    window->charge_window()->fill_from_load();
    window->run_command("abbrandfunktion");
    editor = window->findChild<BurningFunctionWindow*>("Form9");
    ASSERT_NE(editor, nullptr);
    table = editor->vivacity_table();
    // As the user clicks into the editor: its activation recomputes the
    // curve in the manual mode, then the table mode is chosen.
    window->activateWindow();
    QApplication::processEvents();
    editor->findChild<QWidget*>("box_ba")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    editor->findChild<QRadioButton*>("Option10")->click();
    QApplication::processEvents();
    ASSERT_EQ(editor->mode(), 0);
  }
  void TearDown() override {
    window.reset();
    GuiFixture::TearDown();
  }

  // Every target typed, row i at P/Pm 0.i.
  void type_targets(const std::map<int, QString>& given = {}) {
    for (int i = 1; i <= kVivacityRows; ++i) {
      const auto it = given.find(i);
      type(table->target_box(i), it != given.end() ? it->second : QString::number(8 + i));
    }
  }
  void pick(int row) {
    table->ratio_box(row)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  void press(const char* button) { click(editor->findChild<QPushButton*>(button)); }
  QString hint() const { return editor->findChild<QPlainTextEdit*>("hilf")->toPlainText(); }
  QColor row_color(int row) const { return table->ratio_box(row)->palette().color(QPalette::Base); }
  std::map<std::string, QString> charge_boxes() const {
    std::map<std::string, QString> boxes;
    for (const char* name : {"Limz1", "Ba1", "Ba0", "PDko"}) {
      boxes[name] = window->charge_window()->findChild<QLineEdit*>(name)->text();
    }
    boxes["PulvDat"] = window->charge_window()->findChild<QComboBox*>("PulvDat")->currentText();
    return boxes;
  }
  QString text(const char* box) const { return editor->findChild<QLineEdit*>(box)->text(); }

  QTemporaryDir temporary;
  fs::path folder;
  ProgramState state;
  CountingServices services;
  ScriptedDialog script;
  std::unique_ptr<MainWindow> window;
  BurningFunctionWindow* editor = nullptr;
  VivacityTableWidget* table = nullptr;
};

TEST_F(VivacityTableTest, TableCalcFitsThroughThePickedRowsAndHandsTheCurveOver) {
  for (const char* name : {"cal_tab", "SV_bomb", "L_bomb"}) {
    auto* button = editor->findChild<QPushButton*>(name);
    EXPECT_TRUE(button->isVisible() && button->isEnabled()) << name;
  }
  editor->findChild<QComboBox*>("boxzx")->setEditText("0.700");
  type_targets({{2, "10"}, {6, "12"}});
  pick(2);
  pick(6);
  press("cal_tab");

  EXPECT_EQ(hint(), "<11><12><13>");
  EXPECT_TRUE(editor->model().curve_ready);
  // Through (0.2, 10) and (0.6, 12) with z1 0.7: a0 1.41026, Ba 8.83176.
  const auto handed = charge_boxes();
  EXPECT_EQ(handed.at("PDko"), "1.4103");
  EXPECT_EQ(handed.at("Ba0"), "8.8318");
  EXPECT_EQ(handed.at("Limz1"), "0.700");
  EXPECT_NEAR(state.engine.load.powder_burning_coefficient, 8.83176, 5e-5);
  EXPECT_EQ(text("boxa0"), "1.4103");
  // The actual column shows the curve through both targets.
  EXPECT_EQ(text("vivist2"), "10.0000");
  EXPECT_EQ(text("vivist6"), "12.0000");
  EXPECT_EQ(row_color(2), QColor(Qt::yellow));
  EXPECT_EQ(row_color(6), QColor(Qt::yellow));
  EXPECT_EQ(row_color(4), QColor(Qt::white));
  // The plot shows the nine targets where the table has them.
  const auto& targets = editor->plot()->model().targets;
  ASSERT_EQ(targets.size(), 9u);
  EXPECT_DOUBLE_EQ(targets[5].x, 0.6);
  EXPECT_DOUBLE_EQ(targets[5].y, 12.0);
}

TEST_F(VivacityTableTest, AveragesFitRestartsZ1AndPassesThroughTheTargetAt08) {
  editor->findChild<QComboBox*>("boxzx")->setEditText("0.850");
  type(table->average_target_box(false), "12.5");
  type(table->average_target_box(true), "13");
  press("cal_tab");

  EXPECT_EQ(hint(), "<11><12><13>");
  EXPECT_EQ(editor->findChild<QComboBox*>("boxzx")->currentText(), "0.500");
  // 6 x 13 - 5 x 12.5, written into row 8 and met by the curve there.
  EXPECT_EQ(text("vivsoll8"), "15.5000");
  EXPECT_EQ(text("vivist8"), "15.5000");
  // Flat up to z1: Ba = 15.5 x sqrt(0.5 / 0.2), a0 0.
  const QString ba = QString::fromStdString(format_number(15.5 * std::sqrt(2.5), "0.0000"));
  EXPECT_EQ(text("vivist0"), ba);
  EXPECT_EQ(text("vivist4"), ba);
  const auto handed = charge_boxes();
  EXPECT_EQ(handed.at("Ba0"), ba);
  EXPECT_EQ(handed.at("PDko"), "0.0000");
  EXPECT_EQ(handed.at("Limz1"), "0.500");
  // The plot shows the marker at z = 0.8 in place of the targets.
  ASSERT_TRUE(editor->plot()->model().rate_at_08.has_value());
  EXPECT_DOUBLE_EQ(*editor->plot()->model().rate_at_08, 15.5);
  EXPECT_TRUE(editor->plot()->model().targets.empty());
}

TEST_F(VivacityTableTest, ARefusedTableOrFitHandsNothingOver) {
  type_targets({{1, "9.4895"}, {9, "3.2326"}});
  const auto before = charge_boxes();
  const double ba = state.engine.load.powder_burning_coefficient;
  const double a0 = state.engine.load.powder_progressivity;

  pick(1);
  press("cal_tab");
  EXPECT_EQ(hint(), "<5>");
  EXPECT_EQ(row_color(1), QColor(Qt::yellow));
  for (const int row : {2, 5, 9}) EXPECT_EQ(row_color(row), QColor(Qt::red)) << row;

  // Through these two rows the progressivity would be -0.995: below what the
  // load takes, so the fit is refused as a whole.
  pick(9);
  press("cal_tab");
  EXPECT_EQ(hint(), "<14>");
  EXPECT_FALSE(editor->model().curve_ready);
  EXPECT_EQ(charge_boxes(), before);
  EXPECT_DOUBLE_EQ(state.engine.load.powder_burning_coefficient, ba);
  EXPECT_DOUBLE_EQ(state.engine.load.powder_progressivity, a0);
  EXPECT_EQ(text("boxa0").toStdString(), format_number(a0, "0.0000"));
  EXPECT_EQ(row_color(5), QColor(Qt::white));

  // Neither do missing targets without both averages.
  table->target_box(4)->setFocus();
  table->target_box(4)->selectAll();
  key(table->target_box(4), Qt::Key_Backspace);
  press("cal_tab");
  EXPECT_EQ(hint(), "<6><7>");
  EXPECT_EQ(charge_boxes(), before);
}

TEST_F(VivacityTableTest, TheTableFileReadsBackAsItWasShownWithItsComment) {
  type_targets({{3, "12.5"}});
  pick(4);
  const std::string path = (folder / "data" / "lot.viv").string();
  script.answers = {{false, path, "Lot 7\r\nvessel B"}};
  press("SV_bomb");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(read_ini_value("startup", "vivfil", state.files.settings_file), (folder / "data" / "lot.").string());
  const VivacityTable saved = table->table();
  EXPECT_EQ(saved.target[3], "12.5000");

  type_targets({{1, "1"}, {3, "1"}});
  script.answers = {{false, path, ""}};
  press("L_bomb");
  EXPECT_EQ(table->table().target, saved.target);
  // The blanks before the initial P/Pm texts are not kept by the file.
  for (int i = 1; i <= kVivacityRows; ++i) {
    EXPECT_EQ(table->table().pressure_ratio[i], QString::fromStdString(saved.pressure_ratio[i]).trimmed().toStdString());
  }
  // The picks go, and their yellow with them; the next Calc asks for two rows.
  EXPECT_EQ(table->support_rows().count, 0);
  for (int i = 1; i <= kVivacityRows; ++i) EXPECT_EQ(row_color(i), QColor(Qt::white)) << i;
  press("cal_tab");
  EXPECT_EQ(hint(), "<5>");
  EXPECT_EQ(row_color(4), QColor(Qt::red));  // no longer taken for a pick
  EXPECT_EQ(row_color(5), QColor(Qt::red));
  // The comment of the file read is proposed at the next save.
  script.answers = {{true, "", ""}};
  press("SV_bomb");
  EXPECT_EQ(script.shown.back().comment, "Lot 7\r\nvessel B");

  // A window opened later starts its dialogs at that file.
  press("vivabb");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  state.files.vivacity_file_stem.clear();
  window->run_command("abbrandfunktion");
  editor = window->findChild<BurningFunctionWindow*>("Form9");
  ASSERT_NE(editor, nullptr);
  editor->findChild<QWidget*>("box_ba")->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  editor->findChild<QRadioButton*>("Option10")->click();
  script.answers = {{true, "", ""}};
  press("L_bomb");
  EXPECT_EQ(script.shown.back().start_path, path);
}

}  // namespace
}  // namespace dravenhol::test
