// Loads through the File menu and the program's own file dialog, in a fresh
// home folder: open the shipped load, save it with a description, open it
// again, and the recent-file items.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file_dialog_request.h"
#include "base/text_file.h"
#include "base/window_texts.h"
#include "engine/engine_state.h"
#include "notice_answer.h"
#include "program/program_state.h"
#include "results/results_window.h"
#include "running_program.h"
#include "shell/main_window.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

class LoadFiles : public RunningProgram {};

// What the scripted dialog was asked and answers: OK with a path (and, when
// saving, a description).
struct ScriptedDialog {
  std::string path;
  std::string comment;
  FileDialogRequest asked;
  int shown = 0;
  FileDialogWindow window() {
    return [this](FileDialogRequest& request) {
      ++shown;
      asked = request;
      request.path = path;
      if (request.mode == file_dialog_mode::save) request.comment = comment;
      request.mode = file_dialog_mode::accepted;
    };
  }
};

// The recent-file item's number and file name ("&1 mine.dat"; the folder may
// be shortened), or "<none>" while it is not shown.
std::string item_text(MainWindow& window, int index) {
  QAction* item = window.recent_file_item(index);
  if (!item || !item->isVisible()) return "<none>";
  const std::string text = item->text().toStdString();
  return text.substr(0, 3) + text.substr(text.rfind('/') + 1);
}

TEST_F(LoadFiles, TheFileDialogSavesALoadAndOpensItAgain) {
  // With the additional load data on, their dialog comes before the save.
  expect_modal("frmPrimer");
  ModalClick primer_dialogs("frmPrimer", "cmdPrimer");
  run([&primer_dialogs](ProgramState& state, MainWindow& window) {
    EngineState& engine = state.engine;
    ScriptedDialog dialog;
    window.file_dialog_window = dialog.window();
    const std::string data = state.files.base_folder + "data/";
    auto* cartridge_combo = window.findChild<QComboBox*>("HVolDat");
    ASSERT_NE(cartridge_combo, nullptr);
    // Before any file was opened the recent list shows nothing.
    EXPECT_TRUE(window.recent_file_item(0)->isSeparator());

    // The shipped load: caption, recent item 0, the boxes and a new calculation.
    dialog.path = data + "sample_300wm.dat";
    engine.load.cartridge_name.clear();
    engine.results_valid = false;
    window.action("lab_lod")->trigger();
    EXPECT_EQ(dialog.asked.mode, file_dialog_mode::open);
    EXPECT_EQ(dialog.asked.purpose, file_purpose::load_file);
    EXPECT_EQ(dialog.asked.comment_label, state.texts.file_comment_label_text);
    EXPECT_EQ(window.windowTitle().toStdString(), engine.program_title + "   [sample_300wm.dat]");
    EXPECT_EQ(item_text(window, 0), "&0 sample_300wm.dat");
    EXPECT_EQ(cartridge_combo->currentText().toStdString(), ".300 Winchester Magnum");
    EXPECT_TRUE(engine.results_valid);
    const double sample_charge = engine.load.charge_mass_grains;
    EXPECT_GT(sample_charge, 0.0);

    // Saved under a new name with a two-line description; Ctrl+S is live
    // once the File menu has seen valid results.
    QMenu* file_menu = window.findChild<QMenu*>("Datei_menu");
    emit file_menu->aboutToShow();
    ASSERT_TRUE(window.action("lab_sav")->isEnabled());
    const std::string sample_comment = engine.load.load_comment;
    EXPECT_NE(sample_comment.find("\r\n"), std::string::npos);
    dialog.path = data + "mine.dat";
    dialog.comment = "For the 24 in barrel\r\nLot 7";
    state.additional_load_data_on = true;
    window.action("lab_sav")->trigger();
    state.additional_load_data_on = false;
    EXPECT_EQ(primer_dialogs.seen, 1);
    EXPECT_EQ(dialog.asked.mode, file_dialog_mode::save);
    EXPECT_EQ(dialog.asked.comment, sample_comment);
    ASSERT_TRUE(fs::exists(data + "mine.dat"));
    EXPECT_EQ(window.windowTitle().toStdString(), engine.program_title + "   [mine.dat]");
    // Only opened files go on the recent list.
    EXPECT_EQ(item_text(window, 1), "<none>");

    // Changed, then opened again: the saved load and description come back.
    engine.load.charge_mass_grains = sample_charge - 5.0;
    engine.load.load_comment = "changed";
    window.action("lab_lod")->trigger();
    EXPECT_EQ(engine.load.load_comment, "For the 24 in barrel\r\nLot 7");
    EXPECT_DOUBLE_EQ(engine.load.charge_mass_grains, sample_charge);
    EXPECT_TRUE(engine.results_valid);
    EXPECT_EQ(item_text(window, 0), "&0 mine.dat");
    EXPECT_EQ(item_text(window, 1), "&1 sample_300wm.dat");

    // Recent item 1 opens the shipped load again, which goes to the top.
    const int shown = dialog.shown;
    window.recent_file_item(1)->trigger();
    EXPECT_EQ(dialog.shown, shown);
    EXPECT_EQ(window.windowTitle().toStdString(), engine.program_title + "   [sample_300wm.dat]");
    EXPECT_EQ(item_text(window, 0), "&0 sample_300wm.dat");
    EXPECT_EQ(item_text(window, 1), "&1 mine.dat");
    EXPECT_EQ(state.recent_load_files.size(), 2u);
    file_menu->popup(window.mapToGlobal(QPoint(0, 0)));
    screenshot(*file_menu, "file_menu_recent");
    file_menu->hide();
  });
}

// Recent item 0, the file opened last, by a click and by its access key in
// the open File menu; once its file is gone it warns instead of doing nothing.
TEST_F(LoadFiles, TheNewestRecentItemOpensItsFileByClickAndByKey) {
  std::vector<std::string> warnings;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&warnings] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->isHidden()) return;
    warnings.push_back(box->text().toStdString());
    box->button(QMessageBox::Ok)->click();
  });
  run([&](ProgramState& state, MainWindow& window) {
    EngineState& engine = state.engine;
    ScriptedDialog dialog;
    window.file_dialog_window = dialog.window();
    const std::string data = state.files.base_folder + "data/";
    fs::copy_file(data + "sample_300wm.dat", data + "newest.dat");
    dialog.path = data + "newest.dat";
    window.action("lab_lod")->trigger();
    ASSERT_EQ(item_text(window, 0), "&0 newest.dat");
    const double charge = engine.load.charge_mass_grains;

    engine.load.charge_mass_grains = charge - 5.0;
    window.recent_file_item(0)->trigger();
    EXPECT_DOUBLE_EQ(engine.load.charge_mass_grains, charge);
    EXPECT_TRUE(engine.results_valid);

    engine.load.charge_mass_grains = charge - 5.0;
    QMenu* file_menu = window.findChild<QMenu*>("Datei_menu");
    file_menu->popup(window.mapToGlobal(QPoint(0, 0)));
    QTest::keyClick(file_menu, Qt::Key_0);
    EXPECT_DOUBLE_EQ(engine.load.charge_mass_grains, charge);
    EXPECT_EQ(dialog.shown, 1);

    fs::remove(data + "newest.dat");
    expect_modal(QString::fromStdString(join_title(engine.program_title, state.texts.message(75))));
    answer.start();
    window.recent_file_item(0)->trigger();
    answer.stop();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(data + "newest.dat"), std::string::npos) << warnings[0];
  });
}

// The design program's data: a cancelled choice drops the cartridge picture
// and calculates nothing; an imported file takes the cartridge over and, the
// start-up being over, is calculated at once.
TEST_F(LoadFiles, ADesignImportTakesTheCartridgeAndCalculates) {
  run([](ProgramState& state, MainWindow& window) {
    EngineState& engine = state.engine;
    ScriptedDialog dialog;
    window.file_dialog_window = dialog.window();
    const std::string design = state.files.base_folder + "design.tfm";
    std::ofstream(design) << "[startup]\ncommen=designed\n[metrics]\npattyp=.308 Design\nlaflen=26\npatlan=3.3\n"
                             "hullen=2.62\nkalzug=.308\nvolful=93\nmaxzul=430\nbultyp=Design 168\nbulgew=168\n"
                             "bullen=1.215\nbuldia=.308\n";
    auto* picture = window.findChild<QToolButton*>("shpic");
    ASSERT_NE(picture, nullptr);

    engine.load.cartridge_picture_file = "/somewhere/picture.jpg";
    engine.results_valid = false;
    dialog.path.clear();
    window.file_dialog_window = [&dialog](FileDialogRequest& request) {
      dialog.asked = request;
      request.path.clear();
      request.mode = file_dialog_mode::cancelled;
    };
    window.run_command("lab_tfm");
    EXPECT_EQ(dialog.asked.purpose, file_purpose::design_data);
    EXPECT_TRUE(engine.load.cartridge_picture_file.empty());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(engine.results_valid);

    window.file_dialog_window = dialog.window();
    dialog.path = design;
    window.run_command("lab_tfm");
    EXPECT_EQ(engine.load.cartridge_name, ".308 Design");
    EXPECT_EQ(window.findChild<QComboBox*>("HVolDat")->currentText().toStdString(), ".308 Design");
    EXPECT_EQ(state.files.design_data_stem, state.files.base_folder + "design.");
    EXPECT_TRUE(engine.results_valid);
  });
}

std::string file_start(const std::string& path, std::size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  std::string start(bytes, '\0');
  in.read(start.data(), static_cast<std::streamsize>(bytes));
  return start.substr(0, static_cast<std::size_t>(in.gcount()));
}

// The results window's file item (Ctrl+S there): the table's selection as a
// text file under its description, the diagram as a BMP or PNG picture. The
// File menu's text item with a diagram on show writes the diagram's results
// as the table view shows them, whole, without asking for lines of a table
// the user cannot see.
TEST_F(LoadFiles, TheResultsWindowWritesItsTableAndItsDiagram) {
  run([](ProgramState& state, MainWindow& window) {
    ScriptedDialog dialog;
    window.file_dialog_window = dialog.window();
    const std::string data = state.files.base_folder + "data/";
    auto* results = window.findChild<ResultsWindow*>("Form7");
    ASSERT_NE(results, nullptr);
    QAction* write = results->action("filewrite");
    ASSERT_TRUE(write->isEnabled());
    window.run_command("nodia");
    window.run_command("rech");
    ASSERT_TRUE(state.engine.results_valid);

    // Ctrl+S in the table is the window's own key, not the main window's load save.
    results->table()->setFocus();
    results->table()->selectAll();
    QKeyEvent override_event(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(results->table(), &override_event);
    EXPECT_TRUE(override_event.isAccepted());
    dialog.path = data + "course.txt";
    dialog.comment = "Shot course";
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(results->table(), &key);
    EXPECT_EQ(dialog.asked.purpose, file_purpose::text_table);
    EXPECT_EQ(dialog.asked.start_path, data + "*.txt");
    const std::string text = file_start(data + "course.txt", 100000);
    EXPECT_NE(text.find("Shot course"), std::string::npos);
    const std::string first_line = results->table()->toPlainText().split('\n').first().toStdString();
    EXPECT_NE(text.find(first_line), std::string::npos) << first_line;
    // UTF-8 as every Linux editor reads it, the capacity's "cm³" whole, and
    // every line ended by CR LF.
    EXPECT_TRUE(is_valid_utf8(text));
    EXPECT_NE(text.find(" cm\xC2\xB3"), std::string::npos);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a line ends in LF alone at " << at;
    }
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    const QString table = results->table()->toPlainText();

    window.run_command("weg_press");
    ASSERT_FALSE(results->shows_table());
    dialog.path = data + "behind.txt";
    dialog.comment = "Behind the diagram";
    window.action("asci_print")->trigger();
    EXPECT_EQ(dialog.asked.purpose, file_purpose::text_table);
    const std::string behind = file_start(data + "behind.txt", 1000000);
    EXPECT_NE(behind.find("Behind the diagram"), std::string::npos);
    ASSERT_GT(table.count('\n'), 20);
    EXPECT_NE(behind.find(QString(table).replace("\n", "\r\n").toStdString()), std::string::npos);

    for (const char* name : {"diagram.bmp", "diagram.png"}) {
      dialog.path = data + name;
      write->trigger();
      EXPECT_EQ(dialog.asked.purpose, file_purpose::bitmap);
      EXPECT_TRUE(dialog.asked.comment_label.empty());
    }
    EXPECT_EQ(file_start(data + "diagram.bmp", 2), "BM");
    EXPECT_EQ(file_start(data + "diagram.png", 4), "\x89PNG");
  });
}

}  // namespace
}  // namespace dravenhol::test
