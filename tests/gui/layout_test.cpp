// Every label, box, button and list of the program's windows shows its text
// whole, with the real language texts and extreme values, at the default font
// and after a larger screen font; the window commands keep the child windows
// inside the main window's client area and give back the start sizes, at a
// laptop's and at a desktop's screen, in every language; a saved layout comes
// back the same at every start, also on a larger screen than it was saved on.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ini.h"
#include "gui_fixture.h"
#include "message_box_answer.h"
#include "notice_answer.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "results/powder_table_setup_dialog.h"
#include "running_program.h"
#include "shell/main_window.h"
#include "shell/startup_window.h"
#include "whole_texts.h"
#include "widgets/unit_box_widget.h"
#include "widgets/value_box_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

class WindowLayout : public RunningProgram {
 protected:
  // Starts and ends the program three times in the user's folder as the last
  // run left it: each start shows the layout the exit before saved (the
  // sizes `shown` before the first, when given), and each exit saves the
  // keys the one before saved.
  void expect_fixed_point(const std::string& when, std::optional<std::map<Window, QSize>> shown);
};

// The values a user can meet at the edge: a loading density past any powder's
// density, a pressure in the millions of psi, long names from the files.
void show_extreme_values(MainWindow& window) {
  const struct {
    Window window;
    const char* box;
    const char* text;
  } values[] = {
      {Window::Estimates, "ladich", "1020.526"},  {Window::Estimates, "Mgaspsi", "4489234"},
      {Window::Estimates, "Mgas", "309520"},      {Window::Estimates, "Maxpepsi", "-4489234"},
      {Window::Estimates, "Ener", "1234567"},     {Window::Estimates, "endich", "-1020526"},
      {Window::Cartridge, "zul_P1", "217557"},    {Window::Cartridge, "zul_P0", "15000.0"},
      {Window::Cartridge, "Volfgn", "1234.567"},  {Window::Cartridge, "qfqi", ".073346"},
      {Window::Cartridge, "HVolDat", ".300 Winchester Short Magnum AI"},
      {Window::Cartridge, "Bnam", ".308 , 180 , Sierra MatchKing HPBT"},
      {Window::Charge, "ini_press1", "21755.0"},  {Window::Charge, "Exw", "5500"},
      {Window::Charge, "fill", "1020.5"},         {Window::Charge, "MPgn", "1234.5"},
      {Window::Charge, "PulvDat", "Vihtavuori N165 lot 2019-04"},
  };
  for (const auto& v : values) {
    QWidget* box = window.child(v.window)->widget()->findChild<QWidget*>(v.box);
    ASSERT_NE(box, nullptr) << v.box;
    if (auto* combo = qobject_cast<QComboBox*>(box)) combo->setEditText(QString::fromLatin1(v.text));
    else if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(QString::fromLatin1(v.text));
  }
  QApplication::processEvents();
}

std::vector<std::string> cut_in_windows(MainWindow& window) {
  QApplication::processEvents();
  std::vector<std::string> cut = cut_texts(window);
  for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates, Window::Results}) {
    QWidget* inner = window.child(w)->widget();
    for (const std::string& c : cut_texts(*inner)) cut.push_back(inner->objectName().toStdString() + " " + c);
  }
  return cut;
}

TEST_F(WindowLayout, EveryTextShowsWholeAtTheDefaultFontAndAfterALargerScreenFont) {
  std::vector<std::string> notice_cut;
  run(
      [](ProgramState& state, MainWindow& window) {
        EXPECT_EQ(cut_in_windows(window), kNothingCut) << "at start";
        show_extreme_values(window);
        EXPECT_EQ(cut_in_windows(window), kNothingCut) << "extreme values";

        // The screen-font command applies the font of the settings, at most this large.
        state.settings.screen_font_name = QApplication::font().family().toStdString();
        state.settings.screen_font_size = kFontSizeMaxPoints;
        state.settings.screen_font_bold = true;
        window.apply_screen_font();
        EXPECT_EQ(cut_in_windows(window), kNothingCut) << "larger screen font";
        // Normal size keeps the sizes the larger font needs.
        window.run_command("zoomdef");
        EXPECT_EQ(cut_in_windows(window), kNothingCut) << "normal size after the larger font";
      },
      [&notice_cut](QWidget& notice) { notice_cut = cut_texts(notice); });
  EXPECT_EQ(notice_cut, kNothingCut) << "notice dialog";
}

// A number that cannot be shown whole is visibly cut at its end, never shown
// as its last digits, which read as another number.
TEST_F(WindowLayout, AValueTooWideForItsBoxShowsItsBeginningAndAnEllipsis) {
  ValueBox box;
  box.setAlignment(Qt::AlignRight);
  box.set_widest_text(QStringLiteral("00000"));
  box.resize(box.sizeHint());
  box.setText(QStringLiteral("0.909"));
  EXPECT_EQ(box.shown_text(), QStringLiteral("0.909"));
  box.setText(QStringLiteral("4489234"));
  const QString shown = box.shown_text();
  EXPECT_TRUE(shown.startsWith(QLatin1Char('4'))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(box.fontMetrics().horizontalAdvance(shown), box.text_room());
  // The width follows the font.
  const int narrow = box.sizeHint().width();
  QFont larger = box.font();
  larger.setPointSizeF(larger.pointSizeF() * 2);
  box.setFont(larger);
  EXPECT_GT(box.sizeHint().width(), narrow);
}

// The set-up with the widest values its boxes take, at the default font and
// at the largest screen font.
TEST_F(WindowLayout, ThePowderTableSetUpShowsEveryTextWhole) {
  expect_modal("FormPsel");
  run([](ProgramState& state, MainWindow& window) {
    for (const double points : {0.0, static_cast<double>(kFontSizeMaxPoints)}) {
      QFont font = QApplication::font();
      if (points > 0.0) {
        font.setPointSizeF(points);
        font.setBold(true);
      }
      PowderTableSetupDialog dialog(state, window.notifier(), font, &window);
      const std::pair<SetupBox, const char*> widest[] = {
          {SetupBox::pressure_psi, "217557"}, {SetupBox::pressure_metric, "15000.00"},
          {SetupBox::velocity_fps, "6562"},   {SetupBox::velocity_mps, "2000"},
          {SetupBox::load_ratio, "140"},      {SetupBox::ba_max, "320.00"}};
      for (const auto& [box, text] : widest) dialog.box(box)->setText(QString::fromLatin1(text));
      dialog.show();
      QApplication::processEvents();
      EXPECT_EQ(cut_texts(dialog), kNothingCut) << points << " points";
      dialog.reject();
    }
  });
}

std::map<Window, QSize> fixed_window_sizes(MainWindow& window) {
  std::map<Window, QSize> sizes;
  for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates}) sizes[w] = window.child(w)->size();
  return sizes;
}

TEST_F(WindowLayout, TheResizeQuestionIsTitledWithTheProgramAndNoLeavesTheSizes) {
  run([this](ProgramState& state, MainWindow& window) {
    const std::string title = state.engine.program_title;
    expect_modal(QString::fromStdString(title));
    const std::map<Window, QSize> before = fixed_window_sizes(window);
    QString seen;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen = box->windowTitle();
        box->button(QMessageBox::No)->click();
      }
    });
    answer.start();
    window.run_command("zooming");
    EXPECT_EQ(seen.toStdString(), title);
    EXPECT_EQ(fixed_window_sizes(window), before);
  });
}

void expect_inside_client_area(MainWindow& window, const std::string& when) {
  const QRect client = window.mdi_area()->viewport()->rect();
  for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates, Window::Results}) {
    const QRect place = window.child(w)->geometry();
    EXPECT_TRUE(client.contains(place)) << when << ": " << window.child(w)->objectName().toStdString() << " at "
                                        << place.x() << "," << place.y() << " " << place.width() << "x"
                                        << place.height() << " in " << client.width() << "x" << client.height();
  }
}

TEST_F(WindowLayout, FitToScreenKeepsEveryChildInTheClientAreaAndNormalSizeGivesBackTheStartSizes) {
  run([](ProgramState& state, MainWindow& window) {
    const std::map<Window, QSize> start = fixed_window_sizes(window);
    // A main window larger and one smaller than the layout: fitting enlarges,
    // and makes the contents smaller where they do not fit at all.
    for (const QSize main_size : {QSize(1500, 1000), QSize(900, 640)}) {
      const std::string when = "fitted to " + std::to_string(main_size.width());
      window.resize(main_size);
      QApplication::processEvents();
      window.set_window_layout(2);
      window.arrange_child_windows(1.0, 1.0, true);
      window.set_window_layout(1);
      expect_inside_client_area(window, when);
      // The fitted layout fills the client area: nothing is left far from its edges.
      const QRect client = window.mdi_area()->viewport()->rect();
      QRect all;
      for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates, Window::Results}) {
        all |= window.child(w)->geometry();
      }
      EXPECT_GT(all.bottom(), client.height() * 9 / 10) << when;
      EXPECT_GT(all.right(), client.width() * 9 / 10) << when;
      window.run_command("zoomdef");
      expect_inside_client_area(window, "normal size after " + when);
      for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates}) {
        EXPECT_EQ(window.child(w)->size(), window.child(w)->sizeHint()) << "normal size after " << when;
      }
      if (main_size.width() == 1500) {
        EXPECT_EQ(fixed_window_sizes(window), start) << "normal size after " << when;
      }
    }
    // A zoomed layout keeps its zoom when a larger font makes the contents
    // larger, and shows it as far as the client area has room.
    window.resize(1900, 1040);
    QApplication::processEvents();
    window.arrange_child_windows(1.5, 1.5, false);
    const double zoom = state.settings.layout_saved_width / state.layout_base_width;
    state.settings.screen_font_name = QApplication::font().family().toStdString();
    state.settings.screen_font_size = kFontSizeMaxPoints;
    window.apply_screen_font();
    window.apply_screen_font();  // the same font again changes nothing
    EXPECT_NEAR(state.settings.layout_saved_width / state.layout_base_width, zoom, 0.01);
    for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates}) {
      const QSize natural = window.child(w)->sizeHint();
      EXPECT_GT(natural.width(), start.at(w).width());
      EXPECT_GE(window.child(w)->width(), natural.width());
      EXPECT_LE(window.child(w)->width(), natural.width() * 1.5 + 2.0);
    }
    expect_inside_client_area(window, "zoomed, larger font");
    window.run_command("zoomdef");
    for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates}) {
      EXPECT_EQ(window.child(w)->size(), window.child(w)->sizeHint());
    }
  });
}

// What a user must see of the four child windows whatever the screen and the
// language: each lies inside the main window's client area (the main window
// inside the screen's work area), no window covers another, the diagram keeps
// at least 400 x 250 pixels, and every label and value shows whole. On a
// desktop's screen the contents keep the screen font and the results window
// takes the room the others leave.
void expect_laid_out(ProgramState& state, MainWindow& window, const std::string& when) {
  SCOPED_TRACE(when);
  QApplication::processEvents();
  const QScreen* screen = window.screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->availableGeometry().contains(window.frameGeometry()));
  expect_inside_client_area(window, when);
  QMdiSubWindow* results = window.child(Window::Results);
  ASSERT_TRUE(results->isVisible());
  // No window hides a part of another.
  const Window all[] = {Window::Cartridge, Window::Charge, Window::Estimates, Window::Results};
  for (std::size_t i = 0; i < std::size(all); ++i) {
    for (std::size_t j = i + 1; j < std::size(all); ++j) {
      EXPECT_FALSE(window.child(all[i])->geometry().intersects(window.child(all[j])->geometry()))
          << window.child(all[i])->objectName().toStdString() << " and "
          << window.child(all[j])->objectName().toStdString() << " overlap";
    }
  }
  const QWidget* diagram = results->findChild<QWidget*>("Pict1");
  ASSERT_NE(diagram, nullptr);
  EXPECT_GE(diagram->width(), 400);
  EXPECT_GE(diagram->height(), 250);
  EXPECT_EQ(cut_in_windows(window), kNothingCut);
  if (screen->size().width() >= 1920) {
    for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates}) {
      EXPECT_EQ(window.child(w)->widget()->font().pointSizeF(), state.settings.screen_font_size);
    }
    const QRect client = window.mdi_area()->viewport()->rect();
    EXPECT_TRUE(results->geometry().bottom() == client.bottom() || results->geometry().right() == client.right());
  }
}

// A run of the program at the screen this test program was started with:
// each language after a start, after a switch to it, and after fitting the
// windows to the screen; fitted or not at the next start.
TEST_F(WindowLayout, AtThisScreenEveryChildWindowFitsInEveryLanguage) {
  if (!std::getenv("DRAVENHOL_TEST_SCREEN")) GTEST_SKIP() << "started by ScreenSizes at its screens";
  expect_modal("Dravenhol");  // the fit question and its notice
  const struct {
    const char* switch_to;
    bool fitted_at_next_start;
  } runs[] = {{"deutsch", true}, {"french", false}, {"russisch", true}, {"english", false}};
  const std::string screen = std::getenv("DRAVENHOL_TEST_SCREEN");
  for (const auto& r : runs) {
    run([&](ProgramState& state, MainWindow& window) {
      const std::string language = state.texts.language_name;
      expect_laid_out(state, window, screen + ", " + language + " after start");
      ASSERT_TRUE(window.run_command(r.switch_to));
      expect_laid_out(state, window, screen + ", after the switch to " + r.switch_to);
      {
        MessageBoxAnswer yes(QMessageBox::Yes);
        window.action("zoomwin")->trigger();
      }
      expect_laid_out(state, window, screen + ", " + r.switch_to + " after fitting to the screen");
      if (!r.fitted_at_next_start) window.run_command("zoomdef");
      // Ended by the user: the places and sizes are saved for the next start.
      MessageBoxAnswer ok(QMessageBox::Ok);
      window.run_command("Ende");
    });
  }
  run([&](ProgramState& state, MainWindow& window) {
    expect_laid_out(state, window, screen + ", " + state.texts.language_name + " after the last start");
  });
}

// The offscreen platform takes its screen when a program starts: a test of
// one screen runs in a test program of its own at each screen.
void run_at_screens(const char* test, std::initializer_list<QSize> screens) {
  gui_application();
  for (const QSize screen : screens) {
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    QTemporaryDir folder;
    const QString configuration = folder.path() + "/screen.json";
    write_screen_configuration(configuration, screen.width(), screen.height());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration);
    environment.insert("DRAVENHOL_TEST_SCREEN", QString::fromStdString(size));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=WindowLayout.") + test});
    ASSERT_TRUE(program.waitForFinished(110000)) << size;
    const std::string output = program.readAll().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << size << "\n" << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << size << "\n" << output;
  }
}

void run_at_laptop_and_desktop_screens(const char* test) { run_at_screens(test, {QSize(1280, 720), QSize(1920, 1080)}); }

TEST(ScreenSizes, EveryChildWindowFitsAtALaptopAndADesktopScreenInEveryLanguage) {
  run_at_laptop_and_desktop_screens("AtThisScreenEveryChildWindowFitsInEveryLanguage");
}

QSize diagram_size(MainWindow& window) {
  QApplication::processEvents();
  const QWidget* diagram = window.child(Window::Results)->findChild<QWidget*>("Pict1");
  return diagram ? diagram->size() : QSize();
}

// Longer texts of a language take a second line where the windows have room
// for it, rather than widen the windows the diagram shares its row with.
TEST_F(WindowLayout, AtThisScreenTheDiagramKeepsItsWidthInEveryLanguage) {
  if (!std::getenv("DRAVENHOL_TEST_SCREEN")) GTEST_SKIP() << "started by ScreenSizes at its screens";
  const std::string screen = std::getenv("DRAVENHOL_TEST_SCREEN");
  run([&](ProgramState& state, MainWindow& window) {
    const int english = diagram_size(window).width();
    for (const char* language : {"deutsch", "french", "russisch", "english"}) {
      ASSERT_TRUE(window.run_command(language));
      const std::string when = screen + ", after the switch to " + language;
      expect_laid_out(state, window, when);
      EXPECT_GE(diagram_size(window).width(), english * 0.9)
          << when << ": estimates " << window.child(Window::Estimates)->width() << " wide, English diagram " << english;
    }
  });
}

TEST(ScreenSizes, TheDiagramKeepsItsWidthInEveryLanguageAtALaptopAndAnOfficeScreen) {
  run_at_screens("AtThisScreenTheDiagramKeepsItsWidthInEveryLanguage", {QSize(1280, 720), QSize(1600, 1000)});
}

// The user's settings folder, which a start makes when it is not there.
fs::path user_folder() {
  return fs::path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString()) / "Dravenhol";
}

void write_startup_keys(const std::vector<std::pair<const char*, const char*>>& keys) {
  IniWriter writer(user_folder() / "dravnfw.set");
  for (const auto& [key, value] : keys) writer.set(kStartupSection, key, value);
  ASSERT_TRUE(writer.commit().ok());
}

// A layout saved after a language round trip and fitting to the screen at
// 1280 x 720: each start made the windows smaller than the last, down to
// half the base, and cut their labels.
const std::vector<std::pair<const char*, const char*>> kShrinkingLayout = {
    {"wisizy", " 7094.33431952663"}, {"wisizx", " 10508.9208984375"}, {"form4l", " 7050"}, {"form4t", " 0"},
    {"form5l", " 13200"}, {"form5t", " 4245"}, {"form5h", " 2925"}, {"form5w", " 5970"}, {"form7l", " 0"},
    {"form7t", " 4245"}, {"form7w", " 13200"}, {"form7h", " 4545"}, {"form7max", " 0"}, {"resize", " 0"}};

// The keys of the settings file that hold the windows' layout.
std::map<std::string, std::string> layout_keys() {
  std::map<std::string, std::string> keys;
  for (const char* key : {"wisizy", "wisizx", "resize", "form1l", "form1t", "form1w", "form1h", "form1max", "form3l",
                          "form3t", "form4l", "form4t", "form5l", "form5t", "form5h", "form5w", "form7l", "form7t",
                          "form7w", "form7h", "form7max"}) {
    keys[key] = read_ini_value(kStartupSection, key, user_folder() / "dravnfw.set");
  }
  return keys;
}

void fit_to_the_screen(MainWindow& window) {
  MessageBoxAnswer yes(QMessageBox::Yes);
  window.action("zoomwin")->trigger();
}

// The user ends the program: the places and sizes are saved for the next start.
void end_by_user(MainWindow& window) {
  MessageBoxAnswer ok(QMessageBox::Ok);
  window.run_command("Ende");
}

bool within_two_pixels(const std::map<Window, QSize>& a, const std::map<Window, QSize>& b) {
  for (const auto& [w, size] : a) {
    const QSize other = b.at(w);
    if (std::abs(size.width() - other.width()) > 2 || std::abs(size.height() - other.height()) > 2) return false;
  }
  return true;
}

std::string sizes_text(const std::map<Window, QSize>& sizes) {
  std::string text;
  for (const auto& [w, size] : sizes) text += " " + std::to_string(size.width()) + "x" + std::to_string(size.height());
  return text;
}

void WindowLayout::expect_fixed_point(const std::string& when, std::optional<std::map<Window, QSize>> shown) {
  std::optional<std::map<std::string, std::string>> saved;
  for (int start = 1; start <= 3; ++start) {
    const std::string this_start = when + ", start " + std::to_string(start);
    run([&](ProgramState& state, MainWindow& window) {
      expect_laid_out(state, window, this_start);
      const std::map<Window, QSize> sizes = fixed_window_sizes(window);
      if (shown) {
        EXPECT_TRUE(within_two_pixels(sizes, *shown))
            << this_start << ":" << sizes_text(sizes) << ", before:" << sizes_text(*shown);
      }
      shown = sizes;
      end_by_user(window);
    });
    if (saved) {
      EXPECT_EQ(layout_keys(), *saved) << this_start;
    }
    saved = layout_keys();
  }
}

// The layout the last exit saved comes back at every start, whole and in
// the client area: saved after a language round trip, which gives back the
// sizes of before, and fitting to the screen; and the shrinking layout's
// keys, written into a new user's settings.
TEST_F(WindowLayout, AtThisScreenASavedLayoutComesBackAtEveryStart) {
  if (!std::getenv("DRAVENHOL_TEST_SCREEN")) GTEST_SKIP() << "started by ScreenSizes at its screens";
  expect_modal("Dravenhol");  // the fit question, its notice and the exit question
  const std::string screen = std::getenv("DRAVENHOL_TEST_SCREEN");
  std::map<Window, QSize> shown;
  run([&](ProgramState& state, MainWindow& window) {
    const std::map<Window, QSize> english = fixed_window_sizes(window);
    for (const char* language : {"deutsch", "french", "russisch", "english"}) ASSERT_TRUE(window.run_command(language));
    QApplication::processEvents();
    EXPECT_EQ(fixed_window_sizes(window), english)
        << screen << ", back in English:" << sizes_text(fixed_window_sizes(window)) << ", before:"
        << sizes_text(english);
    fit_to_the_screen(window);
    expect_laid_out(state, window, screen + ", fitted after a language round trip");
    shown = fixed_window_sizes(window);
    end_by_user(window);
  });
  expect_fixed_point(screen + ", saved after a language round trip", shown);

  write_startup_keys(kShrinkingLayout);
  expect_fixed_point(screen + ", the keys of the shrinking layout", std::nullopt);
}

TEST(ScreenSizes, ASavedLayoutComesBackAtEveryStartAtALaptopAndADesktopScreen) {
  run_at_laptop_and_desktop_screens("AtThisScreenASavedLayoutComesBackAtEveryStart");
}

// The shrinking layout, saved on a laptop's screen with the main window
// covering it, started on this desktop's screen: the diagram has the room a
// first start here gives it, and fitting the windows to the screen leaves it
// that room.
TEST_F(WindowLayout, ALayoutSavedOnASmallerScreenGivesTheDiagramTheRoomOfAFirstStart) {
  expect_modal("Dravenhol");  // the fit question, its notice and the exit question
  QSize first_start;
  run([&](ProgramState& state, MainWindow& window) {
    first_start = diagram_size(window);
    fit_to_the_screen(window);
    expect_laid_out(state, window, "fitted at a first start");
    EXPECT_EQ(diagram_size(window), first_start) << "fitted at a first start";
    end_by_user(window);
  });
  std::vector<std::pair<const char*, const char*>> laptop = kShrinkingLayout;
  laptop.insert(laptop.end(),
                {{"form1l", " 0"}, {"form1t", " 0"}, {"form1w", " 19200"}, {"form1h", " 10800"}, {"form1max", "-1"}});
  write_startup_keys(laptop);
  run([&](ProgramState& state, MainWindow& window) {
    expect_laid_out(state, window, "started on the larger screen");
    EXPECT_EQ(diagram_size(window), first_start) << "started on the larger screen";
    fit_to_the_screen(window);
    expect_laid_out(state, window, "fitted on the larger screen");
    EXPECT_EQ(diagram_size(window), first_start) << "fitted on the larger screen";
  });
}

bool fit_ticked(MainWindow& window) { return window.action("zoomwin")->isChecked(); }

std::string fit_key() { return read_ini_value(kStartupSection, "resize", user_folder() / "dravnfw.set"); }

// A user drags a window by its title bar.
void drag_by_title(QMdiSubWindow* sub, QPoint by) {
  const QPoint title(sub->width() / 2, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) / 2);
  const QPoint screen = sub->mapToGlobal(title);
  const auto send = [sub](QEvent::Type type, QPoint at, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(sub, &event);
  };
  send(QEvent::MouseMove, title, screen, Qt::NoButton, Qt::NoButton);  // the pointer comes over the title
  send(QEvent::MouseButtonPress, title, screen, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, title + by, screen + by, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, title, screen + by, Qt::LeftButton, Qt::NoButton);
}

// The tick of "Fit to the screen" says whether the windows stand as a fit
// left them, after a restart too; choosing the item asks and fits them,
// ticked or not.
TEST_F(WindowLayout, FitToTheScreenAlwaysFitsAndItsTickSaysWhetherTheWindowsStandSo) {
  expect_modal("Dravenhol");  // the fit question, its notice and the exit question
  run([](ProgramState&, MainWindow& window) {
    fit_to_the_screen(window);
    EXPECT_TRUE(fit_ticked(window));
    end_by_user(window);
  });
  run([](ProgramState&, MainWindow& window) {
    EXPECT_TRUE(fit_ticked(window)) << "after a restart";
    // A smaller main window: the fitted windows reach past its client area.
    window.resize(window.width() * 3 / 4, window.height() * 3 / 4);
    QApplication::processEvents();
    const QRect client = window.mdi_area()->viewport()->rect();
    QMdiSubWindow* results = window.child(Window::Results);
    ASSERT_FALSE(client.contains(results->geometry()));
    {
      MessageBoxAnswer yes(QMessageBox::Yes);
      window.action("zoomwin")->trigger();
      EXPECT_EQ(yes.texts.size(), 2u) << "the question and the notice";
    }
    expect_inside_client_area(window, "fitted while ticked");
    EXPECT_TRUE(results->geometry().right() == client.right() || results->geometry().bottom() == client.bottom());
    EXPECT_TRUE(fit_ticked(window));
    EXPECT_EQ(fit_key(), "-1");
    {
      MessageBoxAnswer no(QMessageBox::No);
      window.action("zoomwin")->trigger();
      EXPECT_EQ(no.texts.size(), 1u);
    }
    EXPECT_TRUE(fit_ticked(window)) << "the question answered No";
    EXPECT_EQ(fit_key(), "-1") << "the question answered No";

    // Placed otherwise, the windows no longer stand as the fit left them.
    const std::pair<const char*, std::function<void()>> elsewhere[] = {
        {"cascaded", [&] { window.run_command("arrng_stag"); }},
        {"the charge window centred", [&] { window.run_command("powd"); }},
        {"the cartridge window moved by hand", [&] { drag_by_title(window.child(Window::Cartridge), QPoint(60, 40)); }},
    };
    for (const auto& [how, place] : elsewhere) {
      fit_to_the_screen(window);
      ASSERT_TRUE(fit_ticked(window)) << how;
      const QRect cartridge = window.child(Window::Cartridge)->geometry();
      const QRect charge = window.child(Window::Charge)->geometry();
      place();
      QApplication::processEvents();
      ASSERT_TRUE(window.child(Window::Cartridge)->geometry() != cartridge ||
                  window.child(Window::Charge)->geometry() != charge)
          << how << " moved nothing";
      EXPECT_FALSE(fit_ticked(window)) << how;
      EXPECT_EQ(fit_key(), "0") << how;
    }
  });
}

// The user makes the results window large: maximised inside the main window
// it stays so through fitting to the screen, a language switch and a
// restart; made larger by hand, fitting the other windows leaves it that room.
TEST_F(WindowLayout, TheResultsWindowMadeLargeStaysLarge) {
  expect_modal("Dravenhol");  // the fit question and its notice
  const auto fit_to_screen = [](MainWindow& window) {
    if (window.action("zoomwin")->isChecked()) window.run_command("zoomdef");
    MessageBoxAnswer yes(QMessageBox::Yes);
    window.action("zoomwin")->trigger();
    QApplication::processEvents();
  };
  run([&](ProgramState&, MainWindow& window) {
    QMdiSubWindow* results = window.child(Window::Results);
    ASSERT_TRUE(results->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    results->showMaximized();
    QApplication::processEvents();
    fit_to_screen(window);
    EXPECT_TRUE(results->isMaximized()) << "after fitting to the screen";
    ASSERT_TRUE(window.run_command("deutsch"));
    QApplication::processEvents();
    EXPECT_TRUE(results->isMaximized()) << "after a language switch";
    ASSERT_TRUE(window.run_command("english"));
    MessageBoxAnswer ok(QMessageBox::Ok);  // the exit question
    window.run_command("Ende");
  });
  run([&](ProgramState&, MainWindow& window) {
    QMdiSubWindow* results = window.child(Window::Results);
    EXPECT_TRUE(results->isMaximized()) << "after a restart";
    results->showNormal();
    QApplication::processEvents();
    const QSize client = window.mdi_area()->viewport()->size();
    const QSize large(client.width() / 2, client.height() / 2);
    results->resize(large);
    QApplication::processEvents();
    fit_to_screen(window);
    EXPECT_GE(results->width(), large.width());
    EXPECT_GE(results->height(), large.height());
    expect_inside_client_area(window, "fitted around the large results window");
  });
}

// A switch to each language re-texts the menus and the child windows from
// the new file, checks its menu item alone, and every text still shows whole.
TEST_F(WindowLayout, EachLanguageRetextsMenusAndWindowsAndShowsEveryTextWhole) {
  run([](ProgramState& state, MainWindow& window) {
    const struct {
      const char* item;
      const char* file;
    } languages[] = {{"deutsch", "dh_german.lan"}, {"french", "dh_french.lan"},
                     {"russisch", "dh_russian.lan"}, {"english", "dh_english.lan"}};
    QMenu* file_menu = window.findChild<QMenu*>("Datei_menu");
    ASSERT_NE(file_menu, nullptr);
    // The first start's notice fills the remarks box for a while: its time, shortened.
    auto* notice_time = window.child(Window::Estimates)->widget()->findChild<QTimer*>("Timer1");
    ASSERT_NE(notice_time, nullptr);
    notice_time->setInterval(1);
    QElapsedTimer waited;
    waited.start();
    while (notice_time->isActive() && waited.elapsed() < 2000) QApplication::processEvents();
    for (const auto& language : languages) {
      SCOPED_TRACE(language.item);
      ASSERT_TRUE(window.run_command(language.item));
      QApplication::processEvents();
      const fs::path file = state.texts.language_file;
      ASSERT_EQ(file.filename(), language.file);
      const auto text = [&](const char* section, const char* key) {
        const QString value = QString::fromStdString(read_ini_value(section, key, file));
        EXPECT_FALSE(value.isEmpty()) << section << " " << key;
        return value;
      };
      const auto label = [&](Window w, const char* name) {
        const auto* l = window.child(w)->widget()->findChild<QLabel*>(name);
        return l ? l->text() : QString();
      };
      EXPECT_EQ(window.action("rech")->text(), text("frmMAIN", "rech"));
      EXPECT_EQ(window.action("russisch")->text(), text("frmMAIN", "russian"));
      EXPECT_EQ(label(Window::Cartridge, "Label4"), text("form3", "Label4"));
      EXPECT_EQ(label(Window::Charge, "Label14"), text("form4", "Label14"));
      EXPECT_EQ(label(Window::Estimates, "Label1"), text("form5", "Label1"));
      // The first shot is on show: its remarks are said in the new language,
      // and its diagram is drawn anew under the new caption.
      const auto* remarks = window.child(Window::Estimates)->widget()->findChild<QPlainTextEdit*>("merker");
      ASSERT_NE(remarks, nullptr);
      EXPECT_TRUE(remarks->toPlainText().startsWith(text("fastmsg", "fwarn5"))) << remarks->toPlainText().toStdString();
      EXPECT_TRUE(window.child(Window::Results)->windowTitle().endsWith(text("fastmsg", "fdiagr")));
      // The file labels name their files in the new language too.
      const QString file_word = text("messages", "msg192").trimmed() + "\\";
      EXPECT_TRUE(label(Window::Cartridge, "Labbul").startsWith(file_word)) << label(Window::Cartridge, "Labbul").toStdString();
      EXPECT_TRUE(label(Window::Charge, "LabPro").startsWith(file_word)) << label(Window::Charge, "LabPro").toStdString();

      emit file_menu->aboutToShow();
      for (const auto& other : languages) {
        EXPECT_EQ(window.action(other.item)->isChecked(), other.item == language.item) << other.item;
      }
      EXPECT_EQ(cut_in_windows(window), kNothingCut);
    }
  });
}

}  // namespace
}  // namespace dravenhol::test
