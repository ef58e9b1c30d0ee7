#include "input/cartridge_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/ini.h"
#include "base/language_file.h"
#include "components/default_state.h"
#include "counting_services.h"
#include "engine/calculation.h"
#include "engine/engine_state.h"
#include "gui_fixture.h"
#include "number_form.h"
#include "program/program_state.h"
#include "program/startup.h"
#include "screen_reader.h"
#include "widgets/notifier_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

constexpr double kGrainsPerGramRef = 15.432358353;

// The real notifier on the test's windows, with message boxes and beeps recorded.
class TestNotifier : public WidgetNotifier {
 public:
  using WidgetNotifier::WidgetNotifier;
  MessageAnswer message(const MessageRequest& request) override {
    messages.push_back(request);
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  }
  void beep() override { ++beeps; }
  std::vector<MessageRequest> messages;
  int beeps = 0;
};

int qt_key_for(QChar c) {
  if (c.isDigit()) return Qt::Key_0 + c.digitValue();
  if (c.isLetter()) return Qt::Key_A + (c.toUpper().unicode() - 'A');
  switch (c.unicode()) {
    case '.': return Qt::Key_Period;
    case ',': return Qt::Key_Comma;
    case '-': return Qt::Key_Minus;
    case ' ': return Qt::Key_Space;
    case '"': return Qt::Key_QuoteDbl;
    default: return Qt::Key_unknown;
  }
}

void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
  QApplication::sendEvent(target, &release);
}

void type(QWidget* target, const QString& keys) {
  for (QChar c : keys) key(target, qt_key_for(c), Qt::NoModifier, QString(c));
}

class CartridgeWindowTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    ASSERT_TRUE(home.isValid());
    const std::string source = DRAVENHOL_SOURCE_DIR;
    state.files.base_folder = home.path().toStdString() + "/";
    state.files.settings_file = state.files.base_folder + "dravnfw.set";
    state.files.cartridge_file_stem = source + "/data/calibers/dravnfw.";
    state.files.bullet_file_stem = source + "/data/bullets/dravnfw.";
    state.files.powder_file_stem = source + "/data/powders/dravnfw.";
    state.files.load_file_stem = state.files.base_folder + "data/sample.";
    set_language_file(state.texts, source + "/lan/dh_english.lan");
    read_language_texts(state.texts);
    set_startup_pressure_unit(state.engine.units);
    set_display_units(state.engine.units);

    owner = std::make_unique<QWidget>();
    notifier = std::make_unique<TestNotifier>(owner.get());
    build_other_windows();
    window = std::make_unique<CartridgeWindow>(state, *notifier, services);
    notifier->register_window(Window::Cartridge, window.get());
    window->window_keys().exit_program = [this] { hooks.push_back("exit"); };
    window->window_keys().focus_main_window = [this] { hooks.push_back("main"); };
    window->window_keys().set_window_layout = [this](int layout) { hooks.push_back("layout " + std::to_string(layout)); };
    window->hide_notice_banner = [this] { hooks.push_back("banner off"); };

    // The start as the program makes it: files, the starting load, the boxes.
    read_startup_component_files(state, *notifier);
    TooltipSettings tooltips;
    set_default_state(state.engine, tooltips, *notifier);
    window->refresh_lists();
    window->fill_from_load();
    window->unlock_inputs();
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    notifier->messages.clear();
    notifier->beeps = 0;
  }

  void TearDown() override {
    window.reset();
    others.clear();
    notifier.reset();
    owner.reset();
    GuiFixture::TearDown();
  }

  // The charge, estimates and results windows as far as the core writes into them.
  void build_other_windows() {
    const auto make = [this](Window w, const char* name, std::vector<const char*> boxes) {
      auto form = std::make_unique<QWidget>();
      form->setObjectName(name);
      for (const char* b : boxes) (new QLineEdit(form.get()))->setObjectName(b);
      notifier->register_window(w, form.get());
      QWidget* raw = form.get();
      others.push_back(std::move(form));
      return raw;
    };
    charge = make(Window::Charge, "Form4", {"MPgn", "MPgm", "ini_press1", "fill", "Label13"});
    make(Window::Estimates, "Form5", {"ladich", "endich"});
    make(Window::Results, "Form7", {});
  }

  NumericBox* box(const char* name) const { return window->box(QString::fromLatin1(name)); }
  std::string text(const char* name) const { return box(name)->text().toStdString(); }
  template <class T>
  T* control(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
  QString charge_text(const char* name) const { return charge->findChild<QLineEdit*>(name)->text(); }

  void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
  }
  // Types into a box as a user does: entered, old text selected, new text keyed.
  void type_into(const char* name, const QString& text) {
    NumericBox* b = box(name);
    ASSERT_NE(b, nullptr) << name;
    focus(b);
    b->selectAll();
    type(b, text);
  }
  void leave() { focus(control<QPushButton>("Patdef")); }
  // The starting load once more, in the boxes.
  void start_again() {
    TooltipSettings tooltips;
    set_default_state(state.engine, tooltips, *notifier);
    window->fill_from_load();
  }

  // A user's choice in a combo: the entry whose text begins with `prefix`.
  void choose(const char* combo_name, const QString& prefix) {
    auto* combo = control<QComboBox>(combo_name);
    ASSERT_NE(combo, nullptr);
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i) {
      if (combo->itemText(i).startsWith(prefix)) found = i;
    }
    ASSERT_GE(found, 0) << prefix.toStdString();
    combo->setCurrentIndex(found);
  }

  // Answers the moly-factor questions in turn ("" cancels) and records the
  // default text each one offered.
  void answer_moly_questions(std::deque<QString> answers) {
    expect_modal("moly_factor");
    pending_answers = std::move(answers);
    auto* timer = new QTimer(window.get());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [this, timer] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      offered_defaults.push_back(dialog->textValue());
      const QString answer = pending_answers.empty() ? QString() : pending_answers.front();
      if (!pending_answers.empty()) pending_answers.pop_front();
      if (answer.isEmpty()) {
        dialog->reject();
      } else {
        dialog->setTextValue(answer);
        dialog->accept();
      }
      if (pending_answers.empty()) timer->stop();
    });
    timer->start();
  }

  bool message_shown_with(int n) const {
    const std::string text = state.texts.message(n);
    for (const MessageRequest& m : notifier->messages) {
      if (m.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  QTemporaryDir home;
  ProgramState state;
  CountingServices services;
  std::unique_ptr<QWidget> owner;
  std::unique_ptr<TestNotifier> notifier;
  std::vector<std::unique_ptr<QWidget>> others;
  QWidget* charge = nullptr;
  std::unique_ptr<CartridgeWindow> window;
  std::vector<std::string> hooks;
  std::deque<QString> pending_answers;
  QStringList offered_defaults;
};

// ------------------------------------------------------------ unit boxes

struct TypedCase {
  const char* box;
  const char* typed;
  const char* twin;
  const char* twin_text;  // "" = compare the number only
  double twin_number;
  double twin_tolerance;
  double CurrentLoad::*kept;
  double kept_value;
  double kept_tolerance = 1e-9;
};

TEST_F(CartridgeWindowTest, TypedBoxWritesItsTwinAndStoresTheValueInTheKeptUnit) {
  const double water = 0.998;
  const TypedCase cases[] = {
      {"Bwgn", "180", "Bwgm", "11.664", 180.0 / kGrainsPerGramRef, 0.0005, &CurrentLoad::bullet_mass_grains, 180.0},
      {"Bwgm", "11", "Bwgn", "169.76", 11.0 * kGrainsPerGramRef, 0.005, &CurrentLoad::bullet_mass_grains,
       11.0 * kGrainsPerGramRef},
      {"buldinch", "0.3081", "buldinmm", "7.83", 0.3081 * 25.4, 0.005, &CurrentLoad::bullet_diameter_in, 0.3081},
      {"Volfml", "1", "Volfgn", "15.401", water * kGrainsPerGramRef, 0.0005, &CurrentLoad::case_capacity_grains,
       water * kGrainsPerGramRef},
      {"qfqi", "0.1", "qfqm", "64.516", 64.516, 0.0005, &CurrentLoad::bore_area_mm2, 64.516},
      {"Llenm", "600", "Llenz", "23.622", 600 / 25.4, 0.0005, &CurrentLoad::barrel_length_in, 600 / 25.4},
      // Bar: 4300 bar is 430 MPa; the psi box shows it whole.
      {"zul_P0", "4300", "zul_P1", "", 430e6 / 6894.76, 1.0, &CurrentLoad::max_permitted_pressure_mpa, 430.0},
      // Kept from the metric box as it shows the value: to 0.01 bar.
      {"zul_P1", "50000", "zul_P0", "", 50000 * 6894.76 / 1e5, 0.01, &CurrentLoad::max_permitted_pressure_mpa,
       50000 * 6894.76 / 1e6, 0.001},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.box);
    state.engine.results_valid = true;
    type_into(c.box, c.typed);
    const QString twin = box(c.twin)->text();
    if (*c.twin_text) {
      EXPECT_EQ(twin.toStdString(), c.twin_text);
    }
    EXPECT_NEAR(read_leading_number(twin.toStdString()), c.twin_number, c.twin_tolerance);
    EXPECT_NEAR(state.engine.load.*c.kept, c.kept_value, c.kept_tolerance);
    EXPECT_FALSE(state.engine.results_valid);
    EXPECT_EQ(box(c.box)->text_color(), kBlack);
    leave();
  }
}

TEST_F(CartridgeWindowTest, LeavingABoxShowsAndKeepsTheDisplayedRounding) {
  type_into("buldinch", "0.30814");
  EXPECT_DOUBLE_EQ(state.engine.load.bullet_diameter_in, 0.30814);
  leave();
  EXPECT_EQ(box("buldinch")->text().toStdString(), "0.308");
  EXPECT_DOUBLE_EQ(state.engine.load.bullet_diameter_in, 0.308);
}

struct GeometryCase {
  const char* typed_box;
  const char* typed;
  double CurrentLoad::*derived;
  double expected;  // computed from the starting load: case 2.618, bullet 1.344, overall 3.32
  const char* shown_box;
  const char* shown_text;
};

TEST_F(CartridgeWindowTest, LengthEditsKeepTheCartridgeGeometryConsistent) {
  const GeometryCase cases[] = {
      // A case longer than the cartridge raises the overall length; the bullet then sits entirely in the case.
      {"Hlenz", "3.5", &CurrentLoad::cartridge_length_in, 3.5, "Plenz", "3.500"},
      {"Hlenz", "3.5", &CurrentLoad::seating_depth_in, 1.344, "Bsdz", "1.344"},
      // Seating depth 0.5: overall = 2.618 + 1.344 - 0.5.
      {"Bsdz", "0.5", &CurrentLoad::cartridge_length_in, 3.462, "Plenz", "3.462"},
      // Overall length 3.3: seating = 2.618 + 1.344 - 3.3.
      {"Plenz", "3.3", &CurrentLoad::seating_depth_in, 0.662, "Bsdm", "16.81"},
      // Bullet length 1.4 at the same overall length: seating = 2.618 + 1.4 - 3.32.
      {"Glenz", "1.4", &CurrentLoad::seating_depth_in, 0.698, "Bsdz", "0.698"},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(std::string(c.typed_box) + " " + c.typed);
    start_again();
    type_into(c.typed_box, c.typed);
    EXPECT_NEAR(state.engine.load.*c.derived, c.expected, 1e-9);
    EXPECT_EQ(box(c.shown_box)->text().toStdString(), c.shown_text);
    // The travel follows: barrel - case + seating depth, in mm.
    const CurrentLoad& l = state.engine.load;
    EXPECT_NEAR(l.bullet_travel_mm, (l.barrel_length_in - l.case_length_in + l.seating_depth_in) * 25.4, 0.006);
    leave();
  }
}

// A value typed outside its box's limits shows once, red, in the box typed
// into: its twin and what derives from it (travel, volumes, fill ratio) stay
// empty rather than negative or beyond their boxes, and come back with a value
// the box takes. At the limits every derived box shows whole or nothing.
TEST_F(CartridgeWindowTest, DerivedBoxesOfAValueOutsideItsLimitsStayEmpty) {
  const char* const travel[] = {"Wobz", "Wobm"};
  const char* const volumes[] = {"Vvgn", "Vvgm", "Veffz", "Veffm"};
  const struct {
    const char* box;
    const char* typed;
    const char* twin;  // "" = none
    bool travel_empty;
    bool volumes_empty;
  } cases[] = {
      {"Llenz", "0", "Llenm", true, false},         // a travel of -50.19 mm
      {"Llenz", "0.4", "", true, false},            // at its limit, but a travel of no length
      {"Llenz", "400", "", false, false},           // at its limit: 10159.85 mm
      {"Llenm", "10161", "Llenz", true, false},     //
      {"Hlenz", "0", "Hlenm", true, true},          //
      {"Glenm", "-3", "Glenz", true, true},         // the seating depth follows from it
      {"Volfgn", "0.5", "Volfml", false, true},     // an effective capacity below nothing
      {"Volfml", "30000", "Volfgn", false, true},   //
      {"Volfgn", "308646", "", false, false},       // at its limit: shown whole
      {"Bsdz", "2.7", "Bsdm", true, true},          // deeper than the case is long
      {"Bsdz", "-40", "", true, false},             // at its limit: the bullet ends before the barrel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    start_again();
    type_into(c.box, c.typed);
    if (*c.twin) {
      EXPECT_EQ(text(c.twin), "") << c.twin;
    }
    for (const char* b : travel) {
      EXPECT_EQ(text(b).empty(), c.travel_empty) << b << " " << text(b);
      EXPECT_GE(read_leading_number(text(b)), 0.0) << b;
    }
    for (const char* b : volumes) EXPECT_EQ(text(b).empty(), c.volumes_empty) << b << " " << text(b);
    if (c.volumes_empty) {
      EXPECT_EQ(charge_text("fill"), "");
    }
    for (const char* b : {"Wobz", "Wobm", "Vvgn", "Vvgm", "Veffz", "Veffm", "Llenz", "Llenm", "Volfgn", "Volfml"}) {
      NumericBox* shown = box(b);
      EXPECT_GE(shown->contentsRect().width() - 4, shown->fontMetrics().horizontalAdvance(shown->text())) << b;
    }
    leave();
  }
  // Back within the limits, the derived boxes show again.
  start_again();
  type_into("Hlenz", "0");
  ASSERT_EQ(text("Veffz"), "");
  type_into("Hlenz", "2.618");
  type_into("Llenz", "0");
  type_into("Llenz", "24");
  EXPECT_EQ(text("Wobm"), "559.41");
  EXPECT_EQ(text("Llenm"), "609.6");
  EXPECT_EQ(text("Veffz"), "80.178");
  EXPECT_EQ(charge_text("fill"), "97.7");
}

TEST_F(CartridgeWindowTest, BoatTailBearingDepthTurnsMagentaWhenTheTailSticksOut) {
  CurrentLoad& l = state.engine.load;
  ASSERT_TRUE(l.tail_checked);
  ASSERT_EQ(l.bullet_tail_type, TailType::BoatTail);
  l.tail_cone_length_mm = 5.0;
  type_into("Bsdz", "0.15");
  EXPECT_NEAR(l.bearing_seating_depth_in, 0.15 - 5.0 / 25.4, 1e-9);
  EXPECT_EQ(box("ssdz")->text_color(), kMagenta);
  EXPECT_EQ(box("ssdm")->text_color(), kMagenta);
  leave();

  // The bearing depth typed sets the seating depth above it by the cone.
  type_into("ssdz", "0.3");
  EXPECT_NEAR(l.seating_depth_in, 0.3 + 5.0 / 25.4, 1e-9);
  EXPECT_EQ(box("ssdz")->text_color(), kBlack);
  leave();

  // Without the tail box the two depths are the same.
  control<QCheckBox>("TAIL")->click();
  EXPECT_FALSE(l.tail_checked);
  type_into("Bsdz", "0.4");
  EXPECT_DOUBLE_EQ(l.bearing_seating_depth_in, 0.4);
  EXPECT_EQ(box("ssdz")->text_color(), kBlack);
}

TEST_F(CartridgeWindowTest, SeatingDepthReachesUpToTheCaseLengthShown) {
  focus(box("Bsdz"));
  EXPECT_FLOAT_EQ(state.engine.entry_range_max, 2.618f);
  EXPECT_FLOAT_EQ(state.engine.entry_range_min, -40.0f);
  focus(box("ssdm"));
  EXPECT_FLOAT_EQ(state.engine.entry_range_max, 66.5f);
  leave();
  {
    const QSignalBlocker quiet(box("Hlenz"));
    box("Hlenz")->clear();
  }
  focus(box("Bsdz"));
  EXPECT_FLOAT_EQ(state.engine.entry_range_max, 40.0f);
}

TEST_F(CartridgeWindowTest, RetypedBoreAreaInSquareMillimetresMarksStaleAndIsTheUsersOwn) {
  state.engine.load.bore_area_estimated = true;
  state.engine.bore_area_recheck = true;
  state.engine.results_valid = true;
  type_into("qfqm", box("qfqm")->text());
  EXPECT_FALSE(state.engine.results_valid);
  EXPECT_FALSE(state.engine.load.bore_area_estimated);
  EXPECT_FALSE(state.engine.bore_area_recheck);

  // A new groove diameter asks about the bore area at the next OK.
  type_into("Zkalm", "7.9");
  EXPECT_TRUE(state.engine.bore_area_recheck);
}

TEST_F(CartridgeWindowTest, CodeFillShowsTheLoadWithoutChangingItOrMarkingAnything) {
  CurrentLoad& l = state.engine.load;
  l.bullet_diameter_in = 0.30814;
  l.bullet_length_in = 45.0;  // beyond the box's 40 in
  state.engine.results_valid = true;
  window->fill_from_load();
  EXPECT_EQ(box("buldinch")->text().toStdString(), "0.308");
  EXPECT_DOUBLE_EQ(l.bullet_diameter_in, 0.30814);
  EXPECT_TRUE(state.engine.results_valid);
  EXPECT_FALSE(state.engine.filling_controls);
  EXPECT_EQ(box("Glenz")->text_color(), kRed);
  EXPECT_EQ(box("zul_P0")->text().toStdString(), "4300.0");
  EXPECT_EQ(control<QLabel>("zulp_nam0")->text().toStdString(), "bar");

  // Another metric pressure unit: the pair follows it.
  set_pressure_unit(state.engine.units, true);
  window->fill_from_load();
  EXPECT_EQ(box("zul_P0")->text().toStdString(), "430.0");
  EXPECT_EQ(control<QLabel>("zulp_nam0")->text().toStdString(), "MPa");
  type_into("zul_P1", "60000");
  EXPECT_NEAR(state.engine.load.max_permitted_pressure_mpa, 60000 * 6894.76 / 1e6, 0.01);
}

// ------------------------------------------------------------ OK button

struct OkCase {
  const char* name;
  bool startup_phase;
  bool cartridge_changed;
  int powder_table_mode;
  CartridgeOkOutcome outcome;
  int settings_saves;
  int powder_tables;
  bool charge_box_focused;
};

TEST_F(CartridgeWindowTest, OkRoadByPhaseAndCartridgeChange) {
  const OkCase cases[] = {
      {"start-up press", true, false, 0, CartridgeOkOutcome::startup_ended, 0, 0, true},
      {"another cartridge", false, true, 0, CartridgeOkOutcome::charge_asked, 0, 0, true},
      {"another cartridge in a powder-table batch", false, true, 1, CartridgeOkOutcome::calculated, 0, 1, false},
      {"plain press", false, false, 0, CartridgeOkOutcome::calculated, 1, 0, false},
  };
  for (const OkCase& c : cases) {
    SCOPED_TRACE(c.name);
    services = CountingServices{};
    auto* charge_box = charge->findChild<QLineEdit*>("MPgn");
    charge->findChild<QLineEdit*>("MPgm")->setFocus();
    state.engine.startup_phase = c.startup_phase;
    state.engine.cartridge_changed = c.cartridge_changed;
    state.engine.view.powder_table_mode = c.powder_table_mode;
    state.engine.results_valid = false;

    EXPECT_EQ(window->press_ok(), c.outcome);
    EXPECT_EQ(services.settings_saves, c.settings_saves);
    EXPECT_EQ(services.powder_tables, c.powder_tables);
    EXPECT_EQ(charge->focusWidget() == charge_box, c.charge_box_focused);
    EXPECT_FALSE(state.engine.startup_phase);
    EXPECT_EQ(services.quick_start_unloads, c.startup_phase ? 1 : 0);
    if (c.outcome == CartridgeOkOutcome::calculated && c.powder_table_mode == 0) {
      EXPECT_TRUE(state.engine.results_valid);
      EXPECT_GT(state.engine.summary.peak_pressure_pa, 1e8);
      EXPECT_EQ(window->focusWidget(), box("Bsdz"));
    } else {
      EXPECT_FALSE(state.engine.results_valid);
    }
    EXPECT_TRUE(notifier->messages.empty());
  }
}

TEST_F(CartridgeWindowTest, AfterChoosingAnotherCartridgeTheFirstOkAsksForTheChargeAndTheSecondCalculates) {
  choose("HVolDat", ".300 Winchester");
  EXPECT_TRUE(state.engine.cartridge_changed);
  EXPECT_EQ(window->press_ok(), CartridgeOkOutcome::charge_asked);
  EXPECT_EQ(services.settings_saves, 0);
  EXPECT_EQ(charge->focusWidget(), charge->findChild<QLineEdit*>("MPgn"));
  EXPECT_EQ(window->press_ok(), CartridgeOkOutcome::calculated);
  EXPECT_EQ(services.settings_saves, 1);
  EXPECT_TRUE(state.engine.results_valid);
}

struct RefusedCase {
  const char* box;
  const char* typed;
  int message;         // 0: the check names the box without a message
  const char* limits;  // as the focused box writes its numbers, each itself accepted
};

TEST_F(CartridgeWindowTest, OutOfRangeValuesShowRedAndOkRefusesWithTheFocusInTheBox) {
  const RefusedCase cases[] = {
      {"Llenz", "0.3", 178, "Max: 400.0\nMin: 0.4"},  // the bullet would leave the case behind the muzzle
      {"Bwgn", "0", 0, "Max: 1543230.0\nMin: 1.0"},
      {"Hlenm", "0", 0, "Max: 40.000\nMin: 0.040"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.box);
    start_again();
    services = CountingServices{};
    type_into(c.box, c.typed);
    EXPECT_EQ(box(c.box)->text_color(), kRed);
    leave();
    notifier->messages.clear();
    notifier->beeps = 0;

    EXPECT_EQ(window->press_ok(), CartridgeOkOutcome::cartridge_refused);
    EXPECT_EQ(services.settings_saves, 0);
    // The check's fault names the inch box of a pair.
    const std::string focused = window->focusWidget() ? window->focusWidget()->objectName().toStdString() : "";
    EXPECT_EQ(focused.substr(0, 4), std::string(c.box).substr(0, 4));
    if (c.message) {
      EXPECT_TRUE(message_shown_with(c.message));
    } else {
      EXPECT_TRUE(notifier->messages.empty());
    }
    // The check's beep and the OK button's.
    EXPECT_GE(notifier->beeps, 2);
    // Entering the red box shows the limits beside it.
    QLabel* limits = control<QLabel>("Grenzen");
    ASSERT_NE(limits, nullptr);
    EXPECT_TRUE(limits->isVisible());
    EXPECT_EQ(limits->text().toStdString(), c.limits);
    screenshot(*window, std::string("cartridge_window_refused_") + c.box);
  }
}

TEST_F(CartridgeWindowTest, SebertFactorBeyondItsBoxLimitsWarnsAtOnceButIsAccepted) {
  type_into("sebf", "4");
  EXPECT_EQ(box("sebf")->text_color(), kRed);
  EXPECT_GE(notifier->beeps, 1);
  EXPECT_TRUE(control<QLabel>("Grenzen")->isVisible());
  EXPECT_DOUBLE_EQ(state.engine.load.sebert_factor, 4.0);
  leave();
  EXPECT_EQ(box("sebf")->text().toStdString(), "4.0");
  EXPECT_EQ(window->press_ok(), CartridgeOkOutcome::calculated);
}

// ------------------------------------------------------------ combos and files

TEST_F(CartridgeWindowTest, ChoosingFromTheShippedFilesCopiesTheRecordsIntoLoadAndBoxes) {
  auto* cartridges = control<QComboBox>("HVolDat");
  auto* bullets = control<QComboBox>("Bnam");
  ASSERT_EQ(cartridges->count(), 31);
  ASSERT_EQ(bullets->count(), 87);
  EXPECT_FALSE(control<QLabel>("Labvol")->text().isEmpty());
  EXPECT_FALSE(control<QLabel>("Labbul")->text().isEmpty());
  state.engine.load.additional.bullet_lot = "lot 7";

  choose("HVolDat", ".308 Winchester");
  const CurrentLoad& l = state.engine.load;
  EXPECT_EQ(l.cartridge_name, ".308 Winchester");
  EXPECT_DOUBLE_EQ(l.case_length_in, 2.015);
  EXPECT_EQ(box("Hlenz")->text().toStdString(), "2.015");
  EXPECT_EQ(box("Plenz")->text().toStdString(), "2.810");
  EXPECT_EQ(box("zul_P0")->text().toStdString(), "4150.0");
  EXPECT_NEAR(box("zul_P1")->number(), 415e6 / 6894.76, 1.0);
  EXPECT_EQ(control<QLineEdit>("method")->text().toStdString(), "Piezo CIP");
  EXPECT_EQ(cartridges->currentText().toStdString(), ".308 Winchester");
  EXPECT_TRUE(state.engine.cartridge_changed);
  EXPECT_FALSE(state.engine.results_valid);
  // The starting .308 bullet fits the groove and stays.
  EXPECT_TRUE(bullets->currentText().startsWith(".308"));
  EXPECT_NEAR(l.seating_depth_in, 2.015 + l.bullet_length_in - 2.81, 1e-9);
  EXPECT_TRUE(l.additional.bullet_lot.empty());
  EXPECT_FALSE(control<QToolButton>("shpic")->isVisible());

  state.engine.load.additional.measured_velocity = "812";
  choose("Bnam", ".308 , 150");
  EXPECT_DOUBLE_EQ(l.bullet_mass_grains, 150.0);
  EXPECT_EQ(box("Bwgn")->text().toStdString(), "150.0");
  EXPECT_EQ(box("Glenz")->text().toStdString(), format_number(l.bullet_length_in, "0.000"));
  EXPECT_TRUE(bullets->currentText().startsWith(".308 , 150"));
  EXPECT_TRUE(l.additional.measured_velocity.empty());
  EXPECT_NEAR(l.seating_depth_in, l.case_length_in + l.bullet_length_in - l.cartridge_length_in, 1e-9);

  // Picking the cartridge on show again copies its record afresh.
  state.engine.load.case_length_in = 2.5;
  QApplication::processEvents();
  emit cartridges->activated(cartridges->currentIndex());
  EXPECT_DOUBLE_EQ(l.case_length_in, 2.015);

  // Another calibre brings a bullet that fits it.
  choose("HVolDat", ".223 Remington");
  EXPECT_TRUE(bullets->currentText().startsWith(".224"));
  EXPECT_EQ(box("buldinch")->text().toStdString(), "0.224");
  EXPECT_EQ(bullets->currentIndex(), state.tables.bullet_list.selected);
}

// The starting load's bullet was filled into the box by code, never chosen in
// the list: a cartridge of its calibre keeps it all the same, and so does the
// bullet file label. A bullet the label's road replaces comes with the focus
// in its box; one that a cartridge choice replaces is shown in the box beside
// the cartridge box, where the focus stays for the choosing keys.
TEST_F(CartridgeWindowTest, TheShownBulletStaysWhileItFitsAndAReplacedOneIsSeen) {
  auto* cartridges = control<QComboBox>("HVolDat");
  auto* bullets = control<QComboBox>("Bnam");
  const CurrentLoad& l = state.engine.load;
  ASSERT_EQ(bullets->currentText().toStdString(), ".308 , 180 , SPSpitzer BT");
  focus(cartridges);
  choose("HVolDat", ".308 Winchester");
  EXPECT_EQ(l.bullet_name, ".308 , 180 , SPSpitzer BT");
  EXPECT_EQ(bullets->currentText().toStdString(), l.bullet_name);
  EXPECT_EQ(box("Bwgn")->text().toStdString(), "180.0");
  EXPECT_TRUE(cartridges->hasFocus());

  int opened = 0;
  window->open_bullet_file = [&opened] { return ++opened > 0; };
  click(control<QLabel>("Labbul"));
  ASSERT_EQ(opened, 1);
  EXPECT_EQ(l.bullet_name, ".308 , 180 , SPSpitzer BT");
  EXPECT_TRUE(cartridges->hasFocus());

  // A name without its calibre is no bullet of the file: the label's road
  // replaces it and shows the new one with the focus.
  focus(bullets);
  bullets->lineEdit()->selectAll();
  type(bullets, "my own");
  leave();
  click(control<QLabel>("Labbul"));
  EXPECT_EQ(l.bullet_name.rfind(".308", 0), 0U) << l.bullet_name;
  EXPECT_EQ(bullets->currentText().toStdString(), l.bullet_name);
  EXPECT_TRUE(bullets->hasFocus());

  focus(cartridges);
  choose("HVolDat", ".223 Remington");
  EXPECT_EQ(l.bullet_name.rfind(".224", 0), 0U) << l.bullet_name;
  EXPECT_EQ(bullets->currentText().toStdString(), l.bullet_name);
  EXPECT_TRUE(cartridges->hasFocus());
}

// Opening a list puts the shown entry under the pointer: the release of the
// press that opened it chooses nothing. A click in the open list does.
TEST_F(CartridgeWindowTest, OpeningTheCartridgeListTakesNoEntryOnlyAPickDoes) {
  auto* cartridges = control<QComboBox>("HVolDat");
  auto* bullets = control<QComboBox>("Bnam");
  choose("HVolDat", ".308 Winchester");
  choose("Bnam", ".308 , 150");
  const QString bullet = bullets->currentText();
  state.engine.results_valid = true;
  const auto mouse = [](QWidget* target, QEvent::Type type, const QPoint& at) {
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  };
  const auto row_centre = [cartridges](int row) {
    return cartridges->view()->visualRect(cartridges->model()->index(row, 0)).center();
  };
  QWidget* list = cartridges->view()->viewport();
  // The list takes releases only after a double-click time, as a slow click's would come.
  const auto open_list = [cartridges] {
    cartridges->showPopup();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < QApplication::doubleClickInterval() + 50) QApplication::processEvents();
  };

  open_list();
  mouse(list, QEvent::MouseButtonRelease, row_centre(cartridges->currentIndex()));
  QApplication::processEvents();
  EXPECT_EQ(bullets->currentText(), bullet);
  EXPECT_TRUE(state.engine.results_valid);
  EXPECT_TRUE(cartridges->view()->isVisible());

  // A click in the open list on the shown entry picks it again.
  mouse(list, QEvent::MouseButtonPress, row_centre(cartridges->currentIndex()));
  mouse(list, QEvent::MouseButtonRelease, row_centre(cartridges->currentIndex()));
  QApplication::processEvents();
  EXPECT_FALSE(state.engine.results_valid);
  EXPECT_TRUE(state.engine.cartridge_changed);

  // Dragging from the opening press onto another entry chooses that one.
  const int other = cartridges->findText(".223 Remington", Qt::MatchStartsWith);
  ASSERT_GE(other, 0);
  open_list();
  cartridges->view()->setCurrentIndex(cartridges->model()->index(other, 0));
  mouse(list, QEvent::MouseButtonRelease, row_centre(other));
  QApplication::processEvents();
  EXPECT_EQ(state.engine.load.cartridge_name.rfind(".223 Remington", 0), 0u);
}

TEST_F(CartridgeWindowTest, TypingACartridgeNameDetachesTheLoadFromItsFile) {
  state.engine.load.load_comment = "old comment";
  state.engine.load.additional.primer_name = "CCI 200";
  state.engine.cartridge_changed = false;
  auto* combo = control<QComboBox>("HVolDat");
  focus(combo);
  combo->lineEdit()->selectAll();
  type(combo, "My wildcat\"");
  const CurrentLoad& l = state.engine.load;
  EXPECT_EQ(l.cartridge_name, "My wildcat");  // the double quote cannot be typed
  EXPECT_TRUE(state.engine.cartridge_changed);
  EXPECT_TRUE(l.load_comment.empty());
  EXPECT_TRUE(l.additional.primer_name.empty());
  EXPECT_EQ(state.files.load_file_stem, state.files.base_folder + "data/*.");

  // During the start-up phase the typed name is kept and nothing else changes.
  state.engine.startup_phase = true;
  state.engine.cartridge_changed = false;
  type(combo, "x");
  EXPECT_EQ(l.cartridge_name, "My wildcatx");
  EXPECT_FALSE(state.engine.cartridge_changed);
}

TEST_F(CartridgeWindowTest, CartridgeBoxCompletesChoosesHintsWhenEmptyAndKeepsItsLength) {
  auto* combo = control<QComboBox>("HVolDat");
  QLabel* limits = control<QLabel>("Grenzen");

  // Empty and entered outside the start-up phase: the yellow box asks for a cartridge.
  focus(box("Glenz"));
  combo->setEditText(QString());
  focus(combo);
  EXPECT_TRUE(limits->isVisible());
  type(combo, ".");
  EXPECT_FALSE(limits->isVisible());

  // With type-ahead on, the first entry that begins with the typed text is chosen and copied.
  focus(box("Glenz"));
  combo->setEditText(QString());
  focus(combo);
  key(combo, Qt::Key_S, Qt::AltModifier);
  type(combo, ".22");
  EXPECT_EQ(combo->currentText().toStdString(), ".22 Long Rifle");
  EXPECT_EQ(state.engine.load.cartridge_name, ".22 Long Rifle");
  EXPECT_DOUBLE_EQ(state.engine.load.case_length_in, 0.613);
  EXPECT_EQ(read_ini_value("startup", "HVolDat", state.files.settings_file), "-1");
  key(combo, Qt::Key_S, Qt::AltModifier);

  // A name grows to 256 characters at most; the next key cuts it to 255 and is dropped.
  combo->setEditText(QString(256, QLatin1Char('a')));
  type(combo, "b");
  EXPECT_EQ(combo->currentText(), QString(255, QLatin1Char('a')));
}

// ------------------------------------------------------------ moly and method

TEST_F(CartridgeWindowTest, MolyFactorOutOfRangeBeepsAndAsksAgainWithTheDefault) {
  CurrentLoad& l = state.engine.load;
  l.moly_factor = 0.5;
  l.start_pressure_pa = 25e6;
  auto* moly = control<QCheckBox>("fproof");

  answer_moly_questions({"1.5", "0,8"});
  moly->click();
  EXPECT_EQ(offered_defaults, QStringList({"0.5", "0.66"}));
  EXPECT_EQ(notifier->beeps, 1);
  EXPECT_TRUE(moly->isChecked());
  EXPECT_TRUE(l.moly_coated);
  EXPECT_DOUBLE_EQ(l.moly_factor, 0.8);
  EXPECT_DOUBLE_EQ(l.start_pressure_pa, 20e6);
  EXPECT_EQ(charge_text("ini_press1").toStdString(), "200.0");  // bar
  EXPECT_EQ(charge->findChild<QLineEdit*>("Label13")->text().toStdString(), state.texts.message(138));

  // Unchecking divides by the same factor.
  moly->click();
  EXPECT_FALSE(l.moly_coated);
  EXPECT_DOUBLE_EQ(l.start_pressure_pa, 25e6);
  EXPECT_EQ(charge->findChild<QLineEdit*>("Label13")->text().toStdString(), state.texts.message(139));
}

// A screen reader ticks the moly box and the tail box without a click: the
// moly factor is asked for and taken, the bullet shape window opens, as after a click.
TEST_F(CartridgeWindowTest, MolyAndTailBoxesFollowTheirStateNotTheClicks) {
  CurrentLoad& l = state.engine.load;
  l.moly_factor = 0.5;
  l.start_pressure_pa = 25e6;
  answer_moly_questions({"0.8"});
  toggle_as_screen_reader(control<QCheckBox>("fproof"));
  EXPECT_EQ(offered_defaults.size(), 1);
  EXPECT_TRUE(l.moly_coated);
  EXPECT_DOUBLE_EQ(l.start_pressure_pa, 20e6);

  window->show_bullet_shape = [this] { hooks.push_back("shape"); };
  auto* tail = control<QCheckBox>("TAIL");
  const bool before = tail->isChecked();
  ASSERT_EQ(l.tail_checked, before);
  toggle_as_screen_reader(tail);
  EXPECT_EQ(hooks, std::vector<std::string>{"shape"});
  // The shape window decides the tick; closed without OK, as here, it leaves it.
  EXPECT_EQ(l.tail_checked, before);
  EXPECT_EQ(tail->isChecked(), before);
}

struct MolyRefusedCase {
  const char* name;
  double start_pressure_pa;
  const char* answer;
  bool warned;
};

TEST_F(CartridgeWindowTest, MolyBoxEndsUncheckedWithTheStartPressureUnchanged) {
  const MolyRefusedCase cases[] = {
      {"question cancelled", 25e6, "", false},
      {"no start pressure", 0.0, "0.8", true},
      {"start pressure below 1 MPa with the factor", 1.1e6, "0.8", true},
  };
  for (const MolyRefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentLoad& l = state.engine.load;
    l.start_pressure_pa = c.start_pressure_pa;
    notifier->messages.clear();
    answer_moly_questions({c.answer});
    auto* moly = control<QCheckBox>("fproof");
    moly->click();
    EXPECT_FALSE(moly->isChecked());
    EXPECT_FALSE(l.moly_coated);
    EXPECT_DOUBLE_EQ(l.start_pressure_pa, c.start_pressure_pa);
    EXPECT_EQ(message_shown_with(43) && message_shown_with(44), c.warned);
  }
}

struct MethodCase {
  const char* name;
  std::string off_phrase;
  bool banner_off_before;
  const char* typed;
  bool banner_switched_off;
  const char* method_after;
};

TEST_F(CartridgeWindowTest, TheOffPhraseInTheMethodBoxSwitchesTheBannerOffForGood) {
  const std::string phrase = state.texts.notice_off_phrase;
  ASSERT_FALSE(phrase.empty());
  const MethodCase cases[] = {
      {"phrase in lower case", phrase, false, "i have read the notice", true, "?"},
      {"banner already off", phrase, true, "i have read the notice", false, "i have read the notice"},
      {"no phrase in the language file", "", false, "anything", false, "anything"},
      {"plain method", phrase, false, " Piezo CIP ", false, "Piezo CIP"},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(c.name);
    hooks.clear();
    QFile::remove(QString::fromStdString(state.files.settings_file));
    state.texts.notice_off_phrase = c.off_phrase;
    state.settings.notice_banner_off = c.banner_off_before;
    auto* method = control<QLineEdit>("method");
    method->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(state.engine.load.pressure_method, c.method_after);
    const std::vector<std::string> expected_hooks =
        c.banner_switched_off ? std::vector<std::string>{"banner off", "layout 1"} : std::vector<std::string>{};
    EXPECT_EQ(hooks, expected_hooks);
    EXPECT_EQ(read_ini_value("startup", "nowarn", state.files.settings_file), c.banner_switched_off ? "-1" : "");
    EXPECT_EQ(state.settings.notice_banner_off, c.banner_off_before || c.banner_switched_off);
  }
}

// ------------------------------------------------------------ keys and looks

TEST_F(CartridgeWindowTest, WindowKeysReachTheirTargetsBeforeTheBoxes) {
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* hook;
  } cases[] = {
      {Qt::Key_F4, Qt::AltModifier, "exit"},       {Qt::Key_F4, Qt::ShiftModifier, "layout 1"},
      {Qt::Key_F5, Qt::ShiftModifier, "layout 2"}, {Qt::Key_F12, Qt::ShiftModifier, "layout 3"},
      {Qt::Key_S, Qt::ControlModifier, "main"},    {Qt::Key_PageUp, Qt::AltModifier, "main"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hook);
    hooks.clear();
    focus(box("Glenz"));
    key(box("Glenz"), c.key, c.modifiers);
    EXPECT_EQ(hooks, std::vector<std::string>{c.hook});
  }

  // Enter moves to OK without typing; on OK it presses it.
  focus(box("Glenz"));
  const QString before = box("Glenz")->text();
  key(box("Glenz"), Qt::Key_Return, Qt::NoModifier, "\r");
  auto* ok = control<QPushButton>("Patdef");
  EXPECT_TRUE(ok->hasFocus());
  EXPECT_EQ(box("Glenz")->text(), before);
  EXPECT_EQ(services.settings_saves, 0);
  key(ok, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(services.settings_saves, 1);
}

TEST_F(CartridgeWindowTest, EveryNumberShowsInTheFormOfItsKind) {
  // A load whose values under 1 and whole values would show ".308" or "56.00" in other forms.
  CurrentLoad& l = state.engine.load;
  l.groove_diameter_in = 0.308;
  l.bullet_diameter_in = 0.308;
  l.case_capacity_grains = 56.0;
  l.sebert_factor = 0.5;
  window->fill_from_load();
  EXPECT_EQ(text("qfqi").substr(0, 2), "0.");
  EXPECT_EQ(text("Zkalz"), "0.308");
  EXPECT_EQ(text("buldinch"), "0.308");
  EXPECT_EQ(text("Volfgn"), "56.000");
  EXPECT_EQ(text("Veffz").find('.'), text("Veffz").size() - 4);  // the same digits as the capacity beside it
  EXPECT_EQ(text("sebf"), "0.5");
  EXPECT_EQ(numbers_out_of_form(*window), QStringList());
}

TEST_F(CartridgeWindowTest, ComputedBoxesAreReadOnlyAfterStartUp) {
  for (const char* name : {"Vvgn", "Vvgm", "Veffz", "Veffm", "Wobz", "Wobm"}) {
    EXPECT_TRUE(box(name)->has_read_only_look()) << name;
  }
  for (const char* name : {"Bsdz", "Llenz", "Bwgn", "qfqm", "zul_P0", "sebf"}) {
    EXPECT_FALSE(box(name)->has_read_only_look()) << name;
  }
}

TEST_F(CartridgeWindowTest, TextsComeFromTheLanguageFileAndNothingOverlapsOrIsCut) {
  EXPECT_EQ(window->windowTitle().toStdString(), "Dravenhol - Cartridge and bullet");
  EXPECT_EQ(control<QPushButton>("Patdef")->text().toStdString(), "&OK");
  EXPECT_EQ(control<QLabel>("Label24")->text().toStdString(), "Grams");
  EXPECT_EQ(control<QLabel>("Label22")->text().toStdString(), "Case length");
  EXPECT_EQ(control<QCheckBox>("fproof")->text().toStdString(), "&Moly-coated");

  window->resize(window->sizeHint());
  QApplication::processEvents();
  screenshot(*window, "cartridge_window");
  std::vector<QWidget*> shown;
  for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isVisible() && w->objectName() != "Grenzen" && w->metaObject() != &QFrame::staticMetaObject) shown.push_back(w);
    if (auto* label = qobject_cast<QLabel*>(w); label && w->isVisible() && !label->wordWrap()) {
      EXPECT_GE(label->width(), label->sizeHint().width()) << w->objectName().toStdString();
    }
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
          << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace dravenhol::test
