// The charge window on the starting load and the shipped powder file: typed
// values, the lock, the start pressure and its unit, the powder temperature,
// a powder choice and OK, each down to the load and the computed shot.
#include "input/charge_window.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/numeric_entry.h"
#include "components/default_state.h"
#include "engine/calculation.h"
#include "engine/engine_state.h"
#include "engine/powder_values.h"
#include "engine/view_modes.h"
#include "gui_fixture.h"
#include "number_form.h"
#include "program/program_state.h"
#include "program/startup.h"
#include "widgets/notifier_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

constexpr double kGrainsPerGram = 15.432358353;
const std::string kDegC = " \xC2\xB0" "C";

// The windows' notifier, with message boxes and beeps recorded instead of shown.
class QuietNotifier : public WidgetNotifier {
 public:
  QuietNotifier() : WidgetNotifier(nullptr) {}
  MessageAnswer message(const MessageRequest& request) override {
    messages.push_back(request.text);
    return MessageAnswer::Ok;
  }
  void beep() override { ++beeps; }
  std::vector<std::string> messages;
  int beeps = 0;
};

// Answers the powder temperature input in turn; nullopt cancels it.
class TemperatureAnswers {
 public:
  explicit TemperatureAnswers(std::deque<std::optional<QString>> answers) : answers_(std::move(answers)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!dialog || dialog->objectName() != "temperature_input" || answers_.empty()) return;
      ++asked;
      defaults.push_back(dialog->textValue());
      prompts.push_back(dialog->labelText());
      const std::optional<QString> answer = answers_.front();
      answers_.pop_front();
      if (answer) {
        dialog->setTextValue(*answer);
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
    timer_.start();
  }
  int asked = 0;
  QStringList defaults;
  QStringList prompts;

 private:
  std::deque<std::optional<QString>> answers_;
  QTimer timer_;
};

int qt_key_for(QChar c) {
  if (c.isDigit()) return Qt::Key_0 + c.digitValue();
  if (c.isLetter()) return Qt::Key_A + (c.toUpper().unicode() - 'A');
  switch (c.unicode()) {
    case '.': return Qt::Key_Period;
    case '-': return Qt::Key_Minus;
    default: return Qt::Key_unknown;
  }
}

void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
  QApplication::sendEvent(target, &release);
}

class ChargeWindowTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    program = std::make_unique<ProgramState>();
    const std::string source = DRAVENHOL_SOURCE_DIR;
    program->texts.language_file = source + "/lan/dh_english.lan";
    program->texts.range_to_text = " to ";
    program->files.powder_file_stem = source + "/data/powders/dravnfw.";
    program->files.cartridge_file_stem = source + "/data/calibers/dravnfw.";
    program->files.bullet_file_stem = source + "/data/bullets/dravnfw.";
    read_startup_component_files(*program, notifier);
    TooltipSettings tooltips;
    set_default_state(engine(), tooltips, notifier);

    window = std::make_unique<ChargeWindow>(*program, notifier, services);
    notifier.register_window(Window::Charge, window.get());
    window->set_texts();
    window->refresh_list();
    window->fill_from_load();
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    notifier.beeps = 0;
  }

  void TearDown() override {
    window.reset();
    GuiFixture::TearDown();
  }

  EngineState& engine() { return program->engine; }
  CurrentLoad& load() { return program->engine.load; }

  template <class T = QLineEdit>
  T* control(const char* name) const {
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  NumericBox* box(const char* name) const { return control<NumericBox>(name); }
  QComboBox* powder() const { return control<QComboBox>("PulvDat"); }
  std::string text(const char* name) const { return control<QLineEdit>(name)->text().toStdString(); }

  void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
  }
  // Enters a box, replaces its text as a user types, and stays in it.
  void type_into(const char* name, const QString& typed) {
    NumericBox* b = box(name);
    focus(b);
    b->selectAll();
    key(b, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
    for (QChar c : typed) key(b, qt_key_for(c), Qt::NoModifier, QString(c));
  }
  // Types at the end of a box's text.
  void append_to(const char* name, const QString& typed) {
    NumericBox* b = box(name);
    focus(b);
    b->end(false);
    for (QChar c : typed) key(b, qt_key_for(c), Qt::NoModifier, QString(c));
  }
  // Leaves a box for one that changes nothing by being entered.
  void leave() { focus(control<QPushButton>("CalcAll")); }

  // A first calculation of the starting load.
  double calculated_peak() {
    window->press_ok();
    EXPECT_TRUE(engine().results_valid);
    return engine().summary.peak_pressure_pa;
  }

  QuietNotifier notifier;
  RunServices services;
  std::unique_ptr<ProgramState> program;
  std::unique_ptr<ChargeWindow> window;
};

TEST_F(ChargeWindowTest, StartPressureBelowOneMegapascalSwitchesItOff) {
  set_pressure_unit(engine().units, true);
  window->show_start_pressure();
  EXPECT_EQ(control<QPushButton>("sspress")->text().toStdString(), "MPa");
  EXPECT_EQ(text("ini_press1"), "25.0");

  struct Case {
    const char* typed;
    const char* shown;
    double pressure_pa;
    bool on;
  };
  const Case cases[] = {{"0.5", " 0.0", 0.0, false}, {"25", "25.0", 25e6, true}, {"1", "1.0", 1e6, true}};
  for (const Case& c : cases) {
    type_into("ini_press1", c.typed);
    leave();
    EXPECT_EQ(text("ini_press1"), c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(load().start_pressure_pa, c.pressure_pa) << c.typed;
    EXPECT_EQ(load().run.start_pressure_on, c.on) << c.typed;
  }

  // Above what the charge can reach (about 760 MPa here) the box turns red; the value is kept.
  type_into("ini_press1", "800");
  EXPECT_EQ(box("ini_press1")->text_color(), kRed);
  EXPECT_DOUBLE_EQ(load().start_pressure_pa, 800e6);
  type_into("ini_press1", "25");
  EXPECT_EQ(box("ini_press1")->text_color(), kBlack);
}

// A negative start pressure is not a shot without one: the box keeps it red,
// and OK refuses it with a message naming the box by its caption with the
// limits its limits box shows; nothing is computed.
TEST_F(ChargeWindowTest, ANegativeStartPressureIsRefusedAtOkWithTheBoxAndItsLimits) {
  const double peak = calculated_peak();
  EXPECT_EQ(control<QPushButton>("sspress")->text().toStdString(), "bar");
  type_into("ini_press1", "-1");
  leave();
  EXPECT_EQ(text("ini_press1"), "-1.0");
  EXPECT_EQ(box("ini_press1")->text_color(), kRed);
  EXPECT_DOUBLE_EQ(load().start_pressure_pa, -1e5);
  EXPECT_FALSE(load().run.start_pressure_on);

  focus(box("ini_press1"));
  QLabel* limits = limits_box_for(box("ini_press1"));
  ASSERT_NE(limits, nullptr);
  ASSERT_TRUE(limits->isVisible());
  const std::string limits_text = limits->text().toStdString();
  EXPECT_EQ(limits_text.substr(limits_text.size() - 9), "\nMin: 0.0");
  focus(box("MPgn"));
  notifier.messages.clear();
  notifier.beeps = 0;
  control<QPushButton>("CalcAll")->click();
  ASSERT_EQ(notifier.messages.size(), 1u);
  const std::string caption = control<QLabel>("Label13")->text().toStdString();
  ASSERT_FALSE(caption.empty());
  const std::string& said = notifier.messages[0];
  EXPECT_EQ(said.rfind(caption + ": -1.0 bar\n" + program->texts.message(961) + "\n", 0), 0u) << said;
  // The limits as the box shows them, with the message box's line break.
  QString shown_limits = QString::fromStdString(limits_text);
  shown_limits.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  EXPECT_EQ(said.substr(said.size() - static_cast<std::size_t>(shown_limits.size())), shown_limits.toStdString());
  EXPECT_GE(notifier.beeps, 1);
  EXPECT_EQ(QApplication::focusWidget(), box("ini_press1"));
  EXPECT_FALSE(engine().results_valid);
  EXPECT_DOUBLE_EQ(engine().summary.peak_pressure_pa, peak);

  // 0 is the shot without a start pressure again.
  type_into("ini_press1", "0");
  leave();
  EXPECT_EQ(text("ini_press1"), " 0.0");
  control<QPushButton>("CalcAll")->click();
  EXPECT_TRUE(engine().results_valid);
}

TEST_F(ChargeWindowTest, UnitButtonShowsPsiAndBackAndActivationKeepsTheValue) {
  set_pressure_unit(engine().units, true);
  window->show_start_pressure();
  auto* unit = control<QPushButton>("sspress");

  engine().results_valid = true;
  unit->click();
  EXPECT_TRUE(engine().pressure_in_psi);
  EXPECT_EQ(unit->text().toStdString(), "psi");
  EXPECT_EQ(text("ini_press1"), "3626");
  // The box's rounding is what the load keeps now, and the results are stale.
  EXPECT_DOUBLE_EQ(load().start_pressure_pa, 3626 * 6894.76);
  EXPECT_FALSE(engine().results_valid);

  // Each activation rewrites the box; a value already in its rounding stays, and so do the results.
  engine().results_valid = true;
  window->show_start_pressure();
  EXPECT_DOUBLE_EQ(load().start_pressure_pa, 3626 * 6894.76);
  EXPECT_TRUE(engine().results_valid);

  unit->click();
  EXPECT_EQ(unit->text().toStdString(), "MPa");
  EXPECT_EQ(text("ini_press1"), "25.0");
  EXPECT_DOUBLE_EQ(load().start_pressure_pa, 25e6);

  set_pressure_unit(engine().units, false);
  window->show_start_pressure();
  EXPECT_EQ(unit->text().toStdString(), "bar");
  EXPECT_EQ(text("ini_press1"), "250.0");
  EXPECT_DOUBLE_EQ(load().start_pressure_pa, 25e6);

  // A moly-coated bullet shows in the box's title and colour.
  load().moly_coated = true;
  window->fill_from_load();
  EXPECT_EQ(control<QLabel>("Label13")->text().toStdString(), program->texts.message(138));
  EXPECT_EQ(box("ini_press1")->palette().color(QPalette::Base), to_qcolor(program->settings.highlight_color));
  load().moly_coated = false;
  window->show_start_pressure();
  EXPECT_EQ(box("ini_press1")->palette().color(QPalette::Base), to_qcolor(kWhite));
}

TEST_F(ChargeWindowTest, LockKeepsPowderValuesAndTemperatureButtonAway) {
  auto* thermometer = control<QWidget>("button_container1");
  EXPECT_TRUE(window->powder_values_locked());
  EXPECT_FALSE(thermometer->isVisible());
  for (const char* name : {"Exw", "Kap", "Ba0", "PDko", "Limz1", "Pdens", "Ba1"}) {
    EXPECT_TRUE(box(name)->isReadOnly()) << name;
  }
  // Locked, the powder box is a pick list: letters do nothing.
  focus(powder());
  const QString name = powder()->currentText();
  key(powder(), Qt::Key_X, Qt::NoModifier, "x");
  EXPECT_EQ(powder()->currentText(), name);

  click(control<QWidget>("button_container"));
  EXPECT_FALSE(window->powder_values_locked());
  EXPECT_TRUE(thermometer->isVisible());
  for (const char* name : {"Exw", "Kap", "Ba0", "PDko", "Limz1", "Pdens"}) {
    EXPECT_FALSE(box(name)->isReadOnly()) << name;
  }
  EXPECT_TRUE(box("Ba1")->isReadOnly());

  window->toggle_powder_lock();
  EXPECT_TRUE(window->powder_values_locked());
  EXPECT_FALSE(thermometer->isVisible());
}

TEST_F(ChargeWindowTest, TemperatureChangeRescalesBaNotesItAndRecalculates) {
  const double peak_at_21 = calculated_peak();
  window->toggle_powder_lock();
  expect_modal("temperature_input");

  {
    // A text that is no number is asked again (with a beep), never taken as 0 °C.
    TemperatureAnswers answers({QString("abc"), QString("60"), QString("31")});
    click(control<QWidget>("button_container1"));
    EXPECT_EQ(answers.asked, 3);
    EXPECT_EQ(notifier.beeps, 2);
    ASSERT_FALSE(answers.defaults.isEmpty());
    EXPECT_EQ(answers.defaults.front().toStdString(), " 21");
    EXPECT_TRUE(answers.prompts.front().endsWith(QString::fromStdString("-40" + kDegC + " to +50" + kDegC)));
  }
  EXPECT_EQ(load().powder_temperature_c, 31);
  EXPECT_DOUBLE_EQ(load().powder_burning_coefficient, 0.3947);  // 0.388 x (1 + 0.0017316 x 10), shown
  EXPECT_EQ(text("Ba0"), "0.3947");
  EXPECT_EQ(load().powder_name, "DH-R 388 ?, temperature 31" + kDegC);
  EXPECT_EQ(powder()->currentText().toStdString(), load().powder_name);
  EXPECT_TRUE(engine().results_valid);
  const double peak_at_31 = engine().summary.peak_pressure_pa;
  EXPECT_GT(peak_at_31, peak_at_21);  // warmer powder burns faster

  {
    TemperatureAnswers answers({QString("21")});
    window->ask_powder_temperature();
  }
  EXPECT_EQ(load().powder_temperature_c, 21);
  EXPECT_DOUBLE_EQ(load().powder_burning_coefficient, 0.388);
  EXPECT_EQ(load().powder_name, "DH-R 388 ?, temperature 21" + kDegC);
  EXPECT_NEAR(engine().summary.peak_pressure_pa, peak_at_21, peak_at_21 * 1e-6);

  // Cancel and an emptied answer change nothing.
  for (std::optional<QString> nothing : {std::optional<QString>(), std::optional<QString>(QString())}) {
    engine().results_valid = true;
    TemperatureAnswers answers({nothing});
    window->ask_powder_temperature();
    EXPECT_EQ(answers.asked, 1);
    EXPECT_EQ(load().powder_temperature_c, 21);
    EXPECT_EQ(load().powder_name, "DH-R 388 ?, temperature 21" + kDegC);
    EXPECT_TRUE(engine().results_valid);
  }
}

TEST_F(ChargeWindowTest, TypedFillRatioSetsTheCharge) {
  // 90 % of the effective capacity as its box shows it, at the bulk density of the load.
  const double capacity_cm3 =
      std::round(load().effective_case_capacity_grains / 0.998 / kGrainsPerGram * 1000.0) / 1000.0;
  const double grams = 0.9 * load().powder_bulk_density * capacity_cm3;
  type_into("fill", "90");
  EXPECT_EQ(text("fill"), "90");
  EXPECT_NEAR(box("MPgm")->number(), grams, 0.0005);
  EXPECT_NEAR(box("MPgn")->number(), grams * kGrainsPerGram, 0.005);
  // The grains box was written last: the load keeps its value.
  EXPECT_DOUBLE_EQ(load().charge_mass_grains, box("MPgn")->number());
  EXPECT_FALSE(engine().results_valid);

  // Without a bulk density there is no fill ratio; the charge boxes still work.
  load().powder_bulk_density = 0.0;
  type_into("MPgn", "60");
  EXPECT_EQ(text("fill"), "?????");
  EXPECT_TRUE(box("fill")->isReadOnly());
  EXPECT_DOUBLE_EQ(load().charge_mass_grains, 60.0);
  EXPECT_EQ(text("MPgm"), "3.888");  // 60 / 15.432358353
}

// What derives from a typed box - the charge's other unit, the fill ratio,
// the charge of a typed fill ratio, b - is left empty for a value outside its
// limits rather than shown negative or beyond its box; at the limits it shows
// whole.
TEST_F(ChargeWindowTest, DerivedBoxesOfAValueOutsideItsLimitsStayEmpty) {
  const struct {
    const char* box;
    const char* typed;
    std::vector<const char*> empty;
    std::vector<const char*> shown;
  } cases[] = {
      {"MPgn", "-5", {"MPgm", "fill"}, {}},
      {"MPgn", "99999999999", {"MPgm", "fill"}, {}},
      {"MPgm", "0.03", {"MPgn", "fill"}, {}},
      {"MPgn", "0.5", {}, {"MPgm", "fill"}},
      // At its upper limit the charge would not fit into the case even as solid powder.
      {"MPgn", "1543230", {"fill"}, {"MPgm"}},
      {"fill", "-5", {"MPgn", "MPgm"}, {}},
      {"fill", "99999999", {"MPgn", "MPgm"}, {}},
      {"PDko", "10001", {"Ba1"}, {}},
      {"PDko", "10000", {}, {"Ba1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    TooltipSettings tooltips;
    set_default_state(engine(), tooltips, notifier);
    window->fill_from_load();
    if (std::string(c.box) == "PDko") window->toggle_powder_lock();  // released
    type_into(c.box, c.typed);
    leave();
    if (std::string(c.box) != "PDko") type_into(c.box, c.typed);  // typed again: seen while typing
    for (const char* b : c.empty) EXPECT_EQ(text(b), "") << b;
    for (const char* b : c.shown) {
      EXPECT_NE(text(b), "") << b;
      EXPECT_GT(read_leading_number(text(b)), 0.0) << b;
    }
    for (const char* b : {"MPgn", "MPgm", "fill", "Ba1"}) {
      if (b == std::string(c.box)) continue;
      NumericBox* shown = box(b);
      EXPECT_GE(shown->contentsRect().width() - 4, shown->fontMetrics().horizontalAdvance(shown->text())) << b;
    }
    leave();
    if (std::string(c.box) == "PDko") window->toggle_powder_lock();
  }
}

TEST_F(ChargeWindowTest, NumbersAndLimitsShowInTheFormOfTheirBox) {
  EXPECT_EQ(numbers_out_of_form(*window), QStringList());
  EXPECT_EQ(text("Limz1").substr(0, 2), "0.");

  // A charge below the gram box's lowest (0.5 grains): its limits as the box
  // writes grams, the lowest rounded up so that the value shown is accepted.
  type_into("MPgm", "0.01");
  EXPECT_EQ(box("MPgm")->text_color(), kRed);
  leave();
  focus(box("MPgm"));
  QLabel* limits = limits_box_for(box("MPgm"));
  ASSERT_NE(limits, nullptr);
  ASSERT_TRUE(limits->isVisible());
  EXPECT_EQ(limits->text().toStdString(), "Max: 100000.00\nMin: 0.033");
  type_into("MPgm", "0.033");
  EXPECT_EQ(box("MPgm")->text_color(), kBlack);
}

TEST_F(ChargeWindowTest, OutOfRangeValueTurnsRedAndOkRefusesWithMessage156) {
  const double peak = calculated_peak();
  window->toggle_powder_lock();
  const std::string message = program->texts.message(156);
  ASSERT_FALSE(message.empty());
  struct Case {
    const char* box;
    const char* typed;
    const char* caption;  // the label beside the box
  };
  const Case cases[] = {{"Ba0", "0.0005", "Label3"},
                        {"Exw", "20000", "Label8"},
                        {"Kap", "2.5", "Label7"},
                        {"Limz1", "0", "Label5"},
                        {"Pdens", "0", "Label2"}};
  const CurrentLoad good = load();
  for (const Case& c : cases) {
    load() = good;
    window->fill_from_load();
    type_into(c.box, c.typed);
    EXPECT_EQ(box(c.box)->text_color(), kRed) << c.box;
    EXPECT_DOUBLE_EQ(box(c.box)->number(), std::stod(c.typed)) << c.box;
    if (&c == cases) {
      // Entered again: the limits box shows beside the red value.
      focus(box("MPgn"));
      focus(box(c.box));
      screenshot(*window, "charge_window_out_of_range");
    }
    focus(box("MPgn"));
    notifier.messages.clear();
    control<QPushButton>("CalcAll")->click();
    ASSERT_EQ(notifier.messages.size(), 1u) << c.box;
    EXPECT_NE(notifier.messages[0].find(message), std::string::npos) << c.box;
    // The message names the value by the caption the user reads beside it.
    const QString caption = control<QLabel>(c.caption)->text();
    ASSERT_FALSE(caption.isEmpty()) << c.box;
    EXPECT_EQ(notifier.messages[0].rfind(caption.toStdString() + ": ", 0), 0U) << c.box;
    EXPECT_EQ(QApplication::focusWidget(), box(c.box)) << c.box;
    EXPECT_FALSE(engine().results_valid) << c.box;
    EXPECT_DOUBLE_EQ(engine().summary.peak_pressure_pa, peak) << c.box;
  }
}

TEST_F(ChargeWindowTest, BFollowsA0AndZ1AndAnEditMarksThePowderOnce) {
  window->toggle_powder_lock();
  type_into("Limz1", "1");
  leave();
  EXPECT_EQ(text("Ba1"), "0.0000");
  EXPECT_DOUBLE_EQ(load().powder_second_coefficient, 0.0);
  EXPECT_EQ(load().powder_name, "DH-R 388 ?");

  type_into("Limz1", "0.5");
  type_into("PDko", "-1.5");
  leave();
  EXPECT_EQ(text("PDko"), "-0.9900");
  EXPECT_DOUBLE_EQ(load().powder_progressivity, -0.99);
  EXPECT_EQ(text("Ba1"), "1.0010");
  EXPECT_DOUBLE_EQ(load().powder_second_coefficient, 1.001);

  type_into("PDko", "3");
  leave();
  EXPECT_EQ(text("Ba1"), "2.2361");  // sqrt(2.5) / sqrt(0.5)
  EXPECT_EQ(load().powder_name, "DH-R 388 ?");
  EXPECT_EQ(powder()->currentText().toStdString(), "DH-R 388 ?");

  // An edit that keeps the value ("3935" to "3935.") leaves the results valid,
  // except in the a0 box, where every edit marks them stale.
  engine().results_valid = true;
  append_to("Exw", ".");
  EXPECT_DOUBLE_EQ(load().powder_heat_kj_per_kg, 3935.0);
  EXPECT_TRUE(engine().results_valid);
  append_to("PDko", "0");
  EXPECT_DOUBLE_EQ(load().powder_progressivity, 3.0);
  EXPECT_FALSE(engine().results_valid);
}

// A run that fails (the bullet sticks in the bore) leaves the results stale
// whichever of the window's roads started it: Enter in the powder box or a
// powder chosen from its list.
TEST_F(ChargeWindowTest, AFailedRunStaysStaleWhateverStartedIt) {
  load().bore_friction_on = true;
  load().friction_pressure_pa = 5e8;
  const auto failed_run_said = [this](std::size_t before) { return notifier.messages.size() > before; };

  focus(powder());
  std::size_t said = notifier.messages.size();
  engine().results_valid = false;
  key(powder(), Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_TRUE(failed_run_said(said));
  EXPECT_FALSE(engine().results_valid);

  said = notifier.messages.size();
  powder()->setCurrentIndex(powder()->findText("DH-S 2900"));
  EXPECT_EQ(load().powder_name, "DH-S 2900");
  EXPECT_TRUE(failed_run_said(said));
  EXPECT_FALSE(engine().results_valid);
}

TEST_F(ChargeWindowTest, ChoosingAShippedPowderCopiesItsValuesAndCalculates) {
  const double peak_start = calculated_peak();
  load().powder_temperature_c = 31;
  load().additional.powder_lot = "lot 7";
  const int entry = powder()->findText("DH-S 2900");
  ASSERT_GE(entry, 0);
  engine().results_valid = false;
  powder()->setCurrentIndex(entry);

  const CurrentLoad& l = load();
  EXPECT_EQ(l.powder_name, "DH-S 2900");
  EXPECT_DOUBLE_EQ(l.powder_heat_kj_per_kg, 4832.0);
  EXPECT_DOUBLE_EQ(l.powder_kappa, 1.211);
  EXPECT_DOUBLE_EQ(l.powder_density, 1.622);
  EXPECT_DOUBLE_EQ(l.powder_burning_coefficient, 2.9);
  EXPECT_DOUBLE_EQ(l.powder_progressivity, 0.0549);
  EXPECT_DOUBLE_EQ(l.powder_grain_split_limit, 0.95);
  EXPECT_DOUBLE_EQ(l.powder_second_coefficient, 4.5873);
  EXPECT_DOUBLE_EQ(l.powder_bulk_density, 0.573);
  EXPECT_EQ(l.powder_temperature_c, 21);
  EXPECT_TRUE(l.additional.powder_lot.empty());
  EXPECT_EQ(text("Exw"), "4832");
  EXPECT_EQ(text("Ba0"), "2.9000");
  EXPECT_EQ(powder()->currentText().toStdString(), "DH-S 2900");
  EXPECT_TRUE(engine().results_valid);
  const double peak_2900 = engine().summary.peak_pressure_pa;
  EXPECT_NE(peak_2900, peak_start);

  // Locked, the arrow keys walk the list; each entry is copied and calculated.
  focus(powder());
  engine().results_valid = false;
  key(powder(), Qt::Key_Down);
  EXPECT_EQ(powder()->currentIndex(), entry + 1);
  EXPECT_EQ(l.powder_name, powder()->itemText(entry + 1).toStdString());
  EXPECT_TRUE(engine().results_valid);
  EXPECT_NE(engine().summary.peak_pressure_pa, peak_2900);
  screenshot(*window, "charge_window");
}

TEST_F(ChargeWindowTest, ChangedChargeAndOkChangeTheSummary) {
  const double peak_73 = calculated_peak();
  const double velocity_73 = engine().summary.muzzle_velocity_mps;
  const std::string density_73 = engine().estimates.ladich;
  ASSERT_FALSE(density_73.empty());

  // The summary's loading density stays the run's while the charge is edited,
  // also when the typed charge cannot be computed at all.
  type_into("MPgn", "-5");
  leave();
  EXPECT_EQ(engine().estimates.ladich, density_73);
  control<QPushButton>("CalcAll")->click();
  EXPECT_EQ(engine().estimates.ladich, density_73);

  type_into("MPgn", "65");
  EXPECT_EQ(text("MPgm"), "4.212");  // 65 / 15.432358353
  EXPECT_DOUBLE_EQ(load().charge_mass_grains, 65.0);
  EXPECT_FALSE(engine().results_valid);
  EXPECT_EQ(engine().estimates.ladich, density_73);

  leave();
  control<QPushButton>("CalcAll")->click();
  EXPECT_TRUE(engine().results_valid);
  EXPECT_NEAR(std::stod(engine().estimates.ladich), 4.212 / shown_effective_capacity_cm3(engine()), 0.001);
  EXPECT_LT(std::stod(engine().estimates.ladich), std::stod(density_73));
  EXPECT_LT(engine().summary.peak_pressure_pa, peak_73);
  EXPECT_LT(engine().summary.muzzle_velocity_mps, velocity_73);
  EXPECT_EQ(QApplication::focusWidget(), box("MPgn"));

  // Grams typed: the grains box follows and the load keeps the grams' value.
  type_into("MPgm", "4.5");
  EXPECT_EQ(text("MPgn"), "69.45");
  EXPECT_DOUBLE_EQ(load().charge_mass_grains, 4.5 * kGrainsPerGram);
}

TEST_F(ChargeWindowTest, WindowKeysReachTheOkButtonAndTheHost) {
  std::vector<int> layouts;
  int exits = 0;
  int main_focus = 0;
  window->window_keys().set_window_layout = [&](int layout) { layouts.push_back(layout); };
  window->window_keys().exit_program = [&] { ++exits; };
  window->window_keys().focus_main_window = [&] { ++main_focus; };
  auto* ok = control<QPushButton>("CalcAll");

  // Enter in a box brings the focus to OK; Enter on OK calculates.
  focus(box("MPgn"));
  key(box("MPgn"), Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(QApplication::focusWidget(), ok);
  EXPECT_FALSE(engine().results_valid);
  key(ok, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_TRUE(engine().results_valid);

  // Enter in the powder box calculates at once and keeps the focus there.
  focus(powder());
  engine().results_valid = false;
  key(powder(), Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_TRUE(engine().results_valid);
  EXPECT_EQ(QApplication::focusWidget(), powder());

  focus(box("MPgn"));
  for (int k : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F12}) key(box("MPgn"), k, Qt::ShiftModifier);
  EXPECT_EQ(layouts, (std::vector<int>{1, 2, 3}));
  key(box("MPgn"), Qt::Key_F4, Qt::AltModifier);
  EXPECT_EQ(exits, 1);
  key(box("MPgn"), Qt::Key_PageUp, Qt::AltModifier);
  key(box("MPgn"), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(main_focus, 2);
  EXPECT_EQ(text("MPgn"), "73.0");  // no key reached the box
}

}  // namespace
}  // namespace dravenhol::test
