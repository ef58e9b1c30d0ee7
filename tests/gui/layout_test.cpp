// Every label, box, button and list of the program's windows shows its text
// whole, with the real language texts and extreme values, at the default font
// and after a larger screen font; the window commands keep the child windows
// inside the main window's client area and give back the start sizes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTimer>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gui_fixture.h"
#include "notice_answer.h"
#include "running_program.h"
#include "results/powder_table_setup_dialog.h"
#include "shell/main_window.h"
#include "shell/program_state.h"
#include "shell/settings.h"
#include "shell/startup_window.h"
#include "ui/ini.h"
#include "ui/unit_box_widget.h"
#include "ui/value_box_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

QString without_mnemonic(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The room a control gives its text and the width the text needs; {0, 0} for
// a control without a text of its own.
std::pair<int, int> room_and_need(const QWidget& w) {
  const QStyle* style = w.style();
  const QFontMetrics metrics = w.fontMetrics();
  if (const auto* label = qobject_cast<const QLabel*>(&w)) {
    if (label->text().isEmpty()) return {0, 0};
    const QRect contents = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    if (label->wordWrap()) {
      // A wrapped text fits when its lines fit the height.
      return {contents.height(), label->heightForWidth(label->width())};
    }
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return {contents.width(), rich ? label->sizeHint().width() - 2 * label->margin() - 2 * label->frameWidth()
                                   : metrics.horizontalAdvance(label->text())};
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
    if (edit->displayText().isEmpty()) return {0, 0};
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return {contents.width() - margins.left() - margins.right() - 4, metrics.horizontalAdvance(edit->displayText())};
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
    if (combo->isEditable() || combo->currentText().isEmpty()) return {0, 0};  // its line edit is checked
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return {field.width(), metrics.horizontalAdvance(combo->currentText())};
  }
  if (const auto* check = qobject_cast<const QCheckBox*>(&w)) {
    if (check->text().isEmpty()) return {0, 0};
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
    return {check->width() - indicator, metrics.horizontalAdvance(without_mnemonic(check->text()))};
  }
  if (const auto* radio = qobject_cast<const QRadioButton*>(&w)) {
    if (radio->text().isEmpty()) return {0, 0};
    const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio);
    return {radio->width() - indicator, metrics.horizontalAdvance(without_mnemonic(radio->text()))};
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
    if (button->text().isEmpty()) return {0, 0};
    const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return {button->width() - frame - icon, metrics.horizontalAdvance(without_mnemonic(button->text()))};
  }
  return {0, 0};
}

// Controls of the main window's child windows are checked with their window.
bool in_child_window(const QWidget* w, const QWidget* form) {
  for (const QWidget* up = w->parentWidget(); up && up != form; up = up->parentWidget()) {
    if (qobject_cast<const QMdiSubWindow*>(up)) return true;
  }
  return false;
}

// "name: text" of every visible control of `form` whose text does not show
// whole: cut in its own box, or lying partly outside the form.
std::vector<std::string> cut_texts(QWidget& form) {
  std::vector<std::string> cut;
  const QRect inside = form.rect();
  for (QWidget* w : form.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&form) || w->window() != form.window() || in_child_window(w, &form)) continue;
    const auto [room, need] = room_and_need(*w);
    if (need == 0) continue;
    const QRect place(w->mapTo(&form, QPoint(0, 0)), w->size());
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->displayText();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    else if (auto* c = qobject_cast<QComboBox*>(w)) text = c->currentText();
    const QString name = w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget()->objectName() : w->objectName();
    if (need > room) {
      cut.push_back(QStringLiteral("%1: \"%2\" needs %3, has %4").arg(name, text).arg(need).arg(room).toStdString());
    } else if (!inside.contains(place)) {
      cut.push_back(QStringLiteral("%1: \"%2\" lies outside its window").arg(name, text).toStdString());
    }
  }
  return cut;
}

const std::vector<std::string> kNothingCut;

class WindowLayout : public RunningProgram {};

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

TEST_F(WindowLayout, FitToScreenKeepsEveryChildInTheClientAreaAndNormalSizeGivesBackTheStartSizes) {
  run([](ProgramState& state, MainWindow& window) {
    const std::map<Window, QSize> start = fixed_window_sizes(window);
    // A main window larger and one smaller than the layout: fitting enlarges and shrinks.
    for (const QSize main_size : {QSize(1500, 1000), QSize(900, 640)}) {
      window.resize(main_size);
      QApplication::processEvents();
      window.set_window_layout(2);
      window.arrange_child_windows(1.0, 1.0, true);
      window.set_window_layout(1);
      const QRect client = window.mdi_area()->viewport()->rect();
      for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates, Window::Results}) {
        const QRect place = window.child(w)->geometry();
        EXPECT_TRUE(client.contains(place)) << main_size.width() << " " << window.child(w)->objectName().toStdString()
                                            << " at " << place.x() << "," << place.y() << " " << place.width() << "x"
                                            << place.height() << " in " << client.width() << "x" << client.height();
      }
      // The fitted layout fills the client area: nothing is left far from its edges.
      const QRect lowest = window.child(Window::Estimates)->geometry();
      EXPECT_GT(lowest.bottom(), client.height() * 9 / 10);
      window.run_command("zoomdef");
      EXPECT_EQ(fixed_window_sizes(window), start) << "normal size after fitting to " << main_size.width();
    }
    // A zoomed layout keeps its zoom when a larger font makes the contents larger.
    window.arrange_child_windows(1.5, 1.5, false);
    state.settings.screen_font_name = QApplication::font().family().toStdString();
    state.settings.screen_font_size = kFontSizeMaxPoints;
    window.apply_screen_font();
    window.apply_screen_font();  // the same font again changes nothing
    for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates}) {
      const QSize natural = window.child(w)->sizeHint();
      EXPECT_GT(natural.width(), start.at(w).width());
      EXPECT_NEAR(window.child(w)->width(), natural.width() * 1.5, 2.0);
      EXPECT_NEAR(window.child(w)->height(), natural.height() * 1.5, 2.0);
    }
    window.run_command("zoomdef");
    for (Window w : {Window::Cartridge, Window::Charge, Window::Estimates}) {
      EXPECT_EQ(window.child(w)->size(), window.child(w)->sizeHint());
    }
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
      // The first shot is on show: its diagram is drawn anew under the new caption.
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
