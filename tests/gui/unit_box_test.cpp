/*
 * Tests for the numeric entry boxes, the twin boxes that keep one value in two units, the pressure
 * display helper and the type-ahead combo. The fixture puts five NumericBox controls on a bare
 * form and joins two pairs of them through TwinBoxes: bullet mass in grains and grams, and
 * diameter in inches and millimetres. Each pair's stored value, stale mark and follow-up go to
 * members of the fixture, so a test can read them after each key. Keys go in as press and release
 * events sent straight to the widget, and the tests then check box texts, colours, stored numbers,
 * beeps and the limits label.
 */
#include "widgets/unit_box_widget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_state.h"
#include "gui_fixture.h"
#include "widgets/notifier_widget.h"
#include "widgets/type_ahead_widget.h"

namespace dravenhol::test {
namespace {

// Grains in one gram. The expected texts below are worked from it: 180 grains / 15.432358353 =
// 11.6637…, which the "0.00#" mask shows as "11.664".
constexpr double kGrainsPerGram = 15.432358353;

// Letters and digits map by their offset from Qt::Key_A and Qt::Key_0, since Qt's letter key codes
// are the uppercase ASCII codes ('e' gives Key_E). Any other character not listed gives
// Key_unknown; the character still reaches the box as the event's text.
int qt_key_for(QChar c) {
  if (c.isDigit()) return Qt::Key_0 + c.digitValue();
  if (c.isLetter()) return Qt::Key_A + (c.toUpper().unicode() - 'A');
  switch (c.unicode()) {
    case ',': return Qt::Key_Comma;
    case '.': return Qt::Key_Period;
    case '-': return Qt::Key_Minus;
    case ' ': return Qt::Key_Space;
    default: return Qt::Key_unknown;
  }
}

// sendEvent delivers both events before it returns, so a test can read the box's state on the very
// next line.
void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// Neither sets the focus nor selects anything: each key lands where the box's own key handling and
// cursor put it, so callers call focus() first.
void type(QWidget* target, const QString& keys) {
  for (QChar c : keys) key(target, qt_key_for(c), Qt::NoModifier, QString(c));
}

// The event text is the backspace control character, as a real key press would carry.
void backspace(QWidget* target) { key(target, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8))); }

class UnitBoxTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    form = std::make_unique<QWidget>();
    form->setObjectName("Form3");
    form->resize(480, 240);
    // First in the tab chain: Qt gives a shown window's first box the focus.
    elsewhere = box("sebf", 300, 180, 0.0f, 3.0f);
    // Grams' maximum of 100000 times 15.4323… is about 1543236, close to the grains maximum, and
    // 24 inches × 25.4 gives the millimetre maximum of 609.6.
    grains = box("Bwgn", 20, 100, 1.0f, 1543230.0f);
    grams = box("Bwgm", 120, 100, 0.06f, 100000.0f);
    inches = box("buldinch", 20, 5, 0.04f, 24.0f);
    millimetres = box("buldinmm", 120, 5, 1.0f, 609.6f);

    // Bullet mass, kept in grains: grains typed write grams in "0.00#", grams typed write grains in "0.0#".
    TwinBoxes::Options mass;
    // The second box shows the first box's value times this factor, so grains go to grams. Only
    // the second box has conversion functions, because the stored value is in grains, the first
    // box's unit.
    mass.factor = 1.0 / kGrainsPerGram;
    mass.first = {"0.0#", "0.0#", {}, {}};
    mass.second = {"0.00#", "####0.00#", [](double g) { return g * kGrainsPerGram; },
                   [](double gr) { return gr / kGrainsPerGram; }};
    mass_pair = new TwinBoxes(engine, grains, grams, mass);
    wire(*mass_pair, bullet_grains);

    // Bullet diameter, kept in inches.
    TwinBoxes::Options diameter;
    // Millimetres per inch: 0.30812 in × 25.4 = 7.826…, shown as "7.83" in "0.00".
    diameter.factor = 25.4;
    diameter.first = {"0.000", "0.000", {}, {}};
    diameter.second = {"0.00", "##0.00", [](double mm) { return mm / 25.4; }, [](double in) { return in * 25.4; }};
    diameter_pair = new TwinBoxes(engine, inches, millimetres, diameter);
    wire(*diameter_pair, diameter_in);

    // The form is shown and the focus moved to the box outside both pairs, so no box under test
    // starts with the focus. The asserts then show that setting up wrote nothing, so every count
    // in a test starts at zero.
    form->show();
    form->activateWindow();
    QApplication::processEvents();
    focus(elsewhere);
    ASSERT_EQ(beeps + stale_marks, 0);
    ASSERT_TRUE(follow_ups.empty());
  }

  void TearDown() override {
    form.reset();
    GuiFixture::TearDown();
  }

  // All boxes are 80 × 22, and the tests on the limits label's place depend on these positions:
  // the inch and millimetre row at top 5 leaves no room above it.
  NumericBox* box(const char* name, int left, int top, float min, float max) {
    auto* b = new NumericBox(engine, name, form.get());
    b->setGeometry(left, top, 80, 22);
    b->set_range(min, max);
    b->beep = [this] { ++beeps; };
    b->show();
    return b;
  }

  // Captures kept_value by reference, so the variable must live as long as the pair: fixture
  // members and test locals that outlast the pair.
  void wire(TwinBoxes& pair, double& kept_value) {
    pair.kept = [&kept_value] { return kept_value; };
    pair.store = [&kept_value](double v) { kept_value = v; };
    pair.mark_stale = [this] { ++stale_marks; };
    pair.follow_up = [this](NumericBox* b) { follow_ups.push_back(b->objectName().toStdString()); };
  }

  // TabFocusReason enters the box as tabbing would, which selects its whole text. processEvents
  // lets the box's focus-in handling run before the assert.
  void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
  }

  // The label is looked up by name and may not exist before any box has needed it, hence the null
  // checks in the tests.
  QLabel* limits() const { return form->findChild<QLabel*>("grenzen"); }
  static std::string text(const QLineEdit* e) { return e->text().toStdString(); }

  EngineState engine;
  std::unique_ptr<QWidget> form;
  NumericBox* grains = nullptr;
  NumericBox* grams = nullptr;
  NumericBox* inches = nullptr;
  NumericBox* millimetres = nullptr;
  NumericBox* elsewhere = nullptr;
  TwinBoxes* mass_pair = nullptr;
  TwinBoxes* diameter_pair = nullptr;
  double bullet_grains = 150.0;
  double diameter_in = 0.308;
  int beeps = 0;
  int stale_marks = 0;
  std::vector<std::string> follow_ups;
};

TEST_F(UnitBoxTest, TypedBoxWritesItsTwinInTheTwinsMaskAndIsStoredLast) {
  focus(grains);
  type(grains, "180");
  EXPECT_EQ(text(grams), "11.664");  // 180 / 15.432358353 in "0.00#"
  // The twin stores its rounded grams first; the typed box's change ends last.
  EXPECT_DOUBLE_EQ(bullet_grains, 180.0);
  // Both boxes report a follow-up: the twin (grams) first, the typed box (grains) last, so grains
  // decides the stored value.
  ASSERT_GE(follow_ups.size(), 2u);
  EXPECT_EQ(follow_ups[follow_ups.size() - 2], "Bwgm");
  EXPECT_EQ(follow_ups.back(), "Bwgn");
  EXPECT_GT(stale_marks, 0);

  // The grams box still holds what the grains typing wrote into it; it is cleared so the keys
  // below make a fresh "100".
  grams->clear();
  focus(grams);
  type(grams, "100");
  // 100 g × 15.432358353 = 1543.2358… grains, which "0.0#" rounds to "1543.24".
  EXPECT_EQ(text(grains), "1543.24");
  EXPECT_DOUBLE_EQ(bullet_grains, 100.0 * kGrainsPerGram);
}

TEST_F(UnitBoxTest, OnlyAChangedValueMarksTheResultsStale) {
  // Writing the value already stored (150.0) changes nothing, so no stale mark, yet the follow-up
  // still runs once.
  grains->setText("150");  // code writes what is kept already
  EXPECT_EQ(stale_marks, 0);
  EXPECT_EQ(follow_ups, std::vector<std::string>{"Bwgn"});
  grains->setText("151");
  EXPECT_EQ(stale_marks, 1);
  EXPECT_DOUBLE_EQ(bullet_grains, 151.0);
  EXPECT_EQ(text(grams), "");  // a box without the focus does not drive its twin
}

TEST_F(UnitBoxTest, CodeFillsStoreButDoNoFollowUp) {
  // With filling_controls set, writes count as code fills: each box still stores its number, but
  // there are no stale marks and no follow-ups.
  engine.filling_controls = true;
  grains->setText("170");
  grams->setText("11.016");
  engine.filling_controls = false;
  EXPECT_EQ(stale_marks, 0);
  EXPECT_TRUE(follow_ups.empty());
  // Each box stores its own number; the box written last decides.
  EXPECT_DOUBLE_EQ(bullet_grains, 11.016 * kGrainsPerGram);
  EXPECT_EQ(text(grains), "170");
}

TEST_F(UnitBoxTest, OutOfRangeTurnsRedAndEnteringShowsTheLimitsBox) {
  grams->setText("10");
  focus(grams);  // selects the whole text: typing replaces it
  // 200000 g is above the 100000 maximum. While typing, the box is only coloured red; the beep and
  // the limits label wait until the box is entered.
  type(grams, "200000");
  EXPECT_EQ(grams->text_color(), kRed);
  EXPECT_EQ(grains->text_color(), kRed);  // the twin takes the typed box's colour
  EXPECT_EQ(beeps, 0);                    // typing only colours
  EXPECT_TRUE(limits() == nullptr || !limits()->isVisible());
  EXPECT_DOUBLE_EQ(bullet_grains, 200000.0 * kGrainsPerGram);  // stored all the same

  focus(elsewhere);
  focus(grams);
  // Entering the box that holds an out-of-range value beeps once and puts its maximum in
  // engine.entry_range_max.
  EXPECT_EQ(beeps, 1);
  EXPECT_FLOAT_EQ(engine.entry_range_max, 100000.0f);
  QLabel* hint = limits();
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->isVisible());
  // Both limits are shown with two decimals.
  EXPECT_EQ(hint->text().toStdString(), "Max: 100000.00\nMin: 0.06");
  EXPECT_EQ(grams->selectedText(), grams->text());
  // Above the box, centred on it.
  EXPECT_EQ(hint->geometry().bottom() + 1, grams->geometry().top());
  EXPECT_NEAR(hint->geometry().center().x(), grams->geometry().center().x(), 1);
  GuiFixture::screenshot(*form, "unit_box_limits");

  type(grams, "5");  // replaces the selection, back in range
  EXPECT_EQ(grams->text_color(), kBlack);
  EXPECT_FALSE(hint->isVisible());

  // With the sound off the beep hook is not called, but the limits label still shows.
  engine.beep_on = false;
  millimetres->setText("900");
  focus(millimetres);
  EXPECT_EQ(beeps, 1);  // sound off
  ASSERT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->geometry().top(), millimetres->geometry().bottom() + 1);  // no room above the top row
  focus(elsewhere);
  EXPECT_FALSE(hint->isVisible());
}

// The limits box goes where it covers no other box: above the entered box
// when that is free, else below it or beside it.
TEST_F(UnitBoxTest, TheLimitsBoxCoversNoOtherBox) {
  // This box fills y 66 to 87, the space just above grams, so the label must go elsewhere.
  NumericBox* over = box("Bsdz", 120, 66, 0.0f, 10.0f);
  over->show();
  grams->setText("200000");
  focus(grams);
  QLabel* hint = limits();
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->isVisible());
  for (QWidget* other : {static_cast<QWidget*>(over), static_cast<QWidget*>(grains), static_cast<QWidget*>(elsewhere)}) {
    EXPECT_FALSE(hint->geometry().intersects(other->geometry())) << other->objectName().toStdString();
  }
  EXPECT_FALSE(hint->geometry().intersects(grams->geometry()));
  EXPECT_EQ(hint->geometry().top(), grams->geometry().bottom() + 1);  // below, the first free place
}

// The range is kept in float. 50.26 parsed as a double is not the same number as 50.26f, so the
// check has to compare at single precision for the maximum itself to count as in range.
TEST_F(UnitBoxTest, LimitEqualInSinglePrecisionIsInRange) {
  grams->set_range(0.06f, 50.26f);
  grams->setText("50.26");
  focus(grams);
  EXPECT_EQ(grams->text_color(), kBlack);
  EXPECT_EQ(beeps, 0);
}

// Typing stores the full 0.30812. Leaving the box shows the stored value again in "0.000" as
// "0.308", and that rounded value is stored too. Because the value changed, one more stale mark is
// added.
TEST_F(UnitBoxTest, LeavingRewritesTheBoxFromTheKeptValue) {
  focus(inches);
  type(inches, "0.30812");
  EXPECT_EQ(text(millimetres), "7.83");
  EXPECT_DOUBLE_EQ(diameter_in, 0.30812);
  const int stale_before = stale_marks;
  focus(elsewhere);
  EXPECT_EQ(text(inches), "0.308");
  EXPECT_DOUBLE_EQ(diameter_in, 0.308);  // the kept value takes the shown rounding
  EXPECT_EQ(stale_marks, stale_before + 1);
  EXPECT_EQ(text(millimetres), "7.83");  // the twin is not written by the rewrite
}

TEST_F(UnitBoxTest, KeyFilterWorksOnTheWidget) {
  focus(elsewhere);
  // 'e' is refused, the first comma becomes a point, the second comma is refused because a point
  // is already there, and '-' is refused anywhere but the start, which leaves "1.52".
  type(elsewhere, "1e,5,2-");
  EXPECT_EQ(text(elsewhere), "1.52");
  elsewhere->setSelection(1, 1);  // the point
  type(elsewhere, ",");
  EXPECT_EQ(text(elsewhere), "1.52");
  elsewhere->setCursorPosition(0);
  type(elsewhere, "-");
  EXPECT_EQ(text(elsewhere), "-1.52");
  // Eighteen characters is the length at which another digit is refused, while Backspace still
  // deletes.
  elsewhere->setText(QString(18, '1'));
  elsewhere->end(false);
  type(elsewhere, "2");
  EXPECT_EQ(elsewhere->text().size(), 18);
  backspace(elsewhere);
  EXPECT_EQ(elsewhere->text().size(), 17);
}

TEST_F(UnitBoxTest, PasteIsFilteredLikeTypedKeys) {
  // Pasting runs the same filter as typed keys: the letter is dropped and "12.3" stays.
  QGuiApplication::clipboard()->setText("12a.3");
  focus(elsewhere);
  key(elsewhere, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text(elsewhere), "12.3");

  // The context menu's paste goes the same way.
  elsewhere->clear();
  // The 'x' is dropped, the comma becomes the point and the later point is dropped, so "4,5.6"
  // becomes "4.56".
  QGuiApplication::clipboard()->setText("x4,5.6");
  QContextMenuEvent menu_event(QContextMenuEvent::Keyboard, QPoint(5, 5), elsewhere->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(elsewhere, &menu_event);
  QAction* paste = nullptr;
  // The context menu opens as a top-level popup, so it is searched among the top-level widgets,
  // not among the box's children.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) {
      for (QAction* a : menu->actions()) {
        if (a->text().startsWith("&Paste")) paste = a;
      }
    }
  }
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  EXPECT_EQ(text(elsewhere), "4.56");
  // Open menus are closed so no popup is left open for the steps after.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMenu*>(top)) top->close();
  }

  // When no character passes the filter, the paste changes nothing, even over a full selection.
  QGuiApplication::clipboard()->setText("abc");
  elsewhere->selectAll();
  key(elsewhere, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text(elsewhere), "4.56");  // nothing passes: the box stays
}

TEST_F(UnitBoxTest, ReadOnlyLookTakesNoTypingAndIsNeverColoured) {
  // The read-only look takes the box out of tab focus, shows an arrow cursor and paints the given
  // grey background. The box is then never range-checked, takes no typing and is not rewritten on
  // leaving.
  millimetres->set_box_read_only(true, 0xE0E0E0);
  EXPECT_EQ(millimetres->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(millimetres->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(millimetres->palette().color(QPalette::Base), to_qcolor(0xE0E0E0));
  millimetres->setText("5000");
  focus(millimetres);
  EXPECT_EQ(millimetres->text_color(), kBlack);
  EXPECT_EQ(beeps, 0);
  type(millimetres, "1");
  EXPECT_EQ(text(millimetres), "5000");
  const double kept = diameter_in;
  focus(elsewhere);
  EXPECT_EQ(text(millimetres), "5000");  // not rewritten on leaving
  EXPECT_DOUBLE_EQ(diameter_in, kept);

  millimetres->set_box_read_only(false, 0xE0E0E0);
  EXPECT_EQ(millimetres->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(millimetres->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(UnitBoxTest, SharedHandlerPairWritesTheOtherBoxWithTheAddend) {
  auto* mps = box("sugg_V0", 20, 180, 100.0f, 3000.0f);
  auto* fps = box("sugg_V1", 120, 180, 328.0f, 9843.0f);
  TwinBoxes::Options velocity;
  // 2800 fps / 3.280839895 = 853.44 m/s, stored unrounded.
  velocity.factor = 3.280839895;  // fps = m/s x factor
  velocity.first = {"0", "", {}, {}};
  velocity.second = {"0", "", [](double f) { return f / 3.280839895; }, {}};
  velocity.rule = TwinBoxes::Rule::shared_handler;
  double kept_mps = 0.0;
  auto* pair = new TwinBoxes(engine, mps, fps, velocity);
  pair->store = [&kept_mps](double v) { kept_mps = v; };
  focus(fps);
  type(fps, "2800");
  EXPECT_EQ(text(mps), "854");  // 853.44 shifted up by the addend
  EXPECT_NEAR(kept_mps, 2800.0 / 3.280839895, 1e-9);
  // A code write of the other box while this one has the focus is written back from it.
  mps->setText("700");
  EXPECT_EQ(text(mps), "854");
}

TEST_F(UnitBoxTest, PressureValueIsACodeFill) {
  QPushButton unit("sspress", form.get());
  auto* pressure = box("ini_press1", 20, 140, 0.0f, 100.0f);
  double kept_pa = 25e6;
  auto* single = new TwinBoxes(engine, pressure, nullptr, {});
  single->store = [&kept_pa](double mpa) { kept_pa = mpa * 1e6; };
  single->follow_up = [this](NumericBox*) { follow_ups.push_back("pressure"); };
  engine.units.pressure_unit_name = "bar";
  engine.units.pressure_unit_factor = 10.0;

  // With true the value goes out in psi: 25e6 Pa is about 3626 psi. The helper sets the entry
  // range to ±9000000 and clears filling_controls afterwards, so the write counts as a code fill.
  show_pressure_value(engine, &unit, pressure, 25e6, true);
  EXPECT_EQ(unit.text().toStdString(), "psi");
  EXPECT_EQ(text(pressure), "3626");
  EXPECT_FALSE(engine.filling_controls);
  EXPECT_TRUE(follow_ups.empty());
  EXPECT_FLOAT_EQ(engine.entry_range_max, 9000000.0f);
  EXPECT_FLOAT_EQ(engine.entry_range_min, -9000000.0f);

  // With false the engine's unit is used: 25 MPa × the factor 10 gives "250.0" bar.
  show_pressure_value(engine, &unit, pressure, 25e6, false);
  EXPECT_EQ(unit.text().toStdString(), "bar");
  EXPECT_EQ(text(pressure), "250.0");

  // Inside another fill, or during start-up, the flag stays set.
  engine.filling_controls = true;
  show_pressure_value(engine, &unit, pressure, 0.5e6, false);
  EXPECT_TRUE(engine.filling_controls);
  engine.filling_controls = false;
  engine.startup_phase = true;
  show_pressure_value(engine, &unit, pressure, 1e6, false);
  EXPECT_TRUE(engine.filling_controls);
  EXPECT_TRUE(follow_ups.empty());
}

TEST_F(UnitBoxTest, SingleBoxWrittenByCodeIsColouredByItsOwnLimits) {
  auto* heat = box("Exw", 20, 140, 1.0f, 10000.0f);
  double kept_heat = 3800.0;
  auto* single = new TwinBoxes(engine, heat, nullptr, {});
  wire(*single, kept_heat);
  // The fixture left the focus in the elsewhere box, whose 0 to 3 range is now
  // engine.entry_range_max. A code write is still coloured by the written box's own 1 to 10000
  // limits.
  heat->setText("20000");  // the focus stays in a box limited to 0 .. 3
  EXPECT_EQ(heat->text_color(), kRed);
  EXPECT_FLOAT_EQ(engine.entry_range_max, 3.0f);
  EXPECT_DOUBLE_EQ(kept_heat, 20000.0);
  EXPECT_EQ(stale_marks, 1);
  heat->setText("4000");
  EXPECT_EQ(heat->text_color(), kBlack);

  // Typed: checked against the range the box set when it was entered.
  focus(heat);
  // Focusing selects the whole text, so "0" replaces 4000. 0 is below the minimum of 1, so the box
  // turns red, with no beep.
  type(heat, "0");
  EXPECT_EQ(heat->text_color(), kRed);
  EXPECT_EQ(beeps, 0);
}

TEST_F(UnitBoxTest, ReadOnlyByAnyRoadIsNotChecked) {
  // A box made read-only by setReadOnly is not range-checked either.
  grams->setReadOnly(true);  // as the notifier switches a box
  grams->setText("999999");
  focus(grams);
  EXPECT_EQ(grams->text_color(), kBlack);
  EXPECT_EQ(beeps, 0);
  EXPECT_FALSE(limits() && limits()->isVisible());
}

class TypeAheadTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    form = std::make_unique<QWidget>();
    combo = new TypeAheadCombo("HVolDat", form.get());
    combo->setGeometry(10, 10, 220, 24);
    combo->addItems({"7x57 Mauser", "30-06 Springfield", "300 Win Mag", "308 Winchester", "Springfield Trapdoor"});
    combo->set_highlight_color(0xD0FFFF);
    // Records each settings write as a key and value pair, with the combo's name as the key.
    combo->write_setting = [this](const std::string& k, const std::string& v) { writes.emplace_back(k, v); };
    form->show();
    form->activateWindow();
    combo->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override {
    form.reset();
    GuiFixture::TearDown();
  }
  std::string edit_text() const { return combo->currentText().toStdString(); }
  std::string selected() const { return combo->lineEdit()->selectedText().toStdString(); }

  std::unique_ptr<QWidget> form;
  TypeAheadCombo* combo = nullptr;
  std::vector<std::pair<std::string, std::string>> writes;
};

TEST_F(TypeAheadTest, AltSTogglesTheHighlightAndWritesTheSetting) {
  EXPECT_FALSE(combo->type_ahead_on());
  // Alt+S switches type-ahead on and writes "-1"; pressed again it switches it off and writes "0".
  // The key adds no text.
  key(combo, Qt::Key_S, Qt::AltModifier, "s");
  EXPECT_TRUE(combo->type_ahead_on());
  EXPECT_EQ(combo->palette().color(QPalette::Base), to_qcolor(0xD0FFFF));
  EXPECT_EQ(selected(), edit_text());
  key(combo, Qt::Key_S, Qt::AltModifier, "s");
  EXPECT_FALSE(combo->type_ahead_on());
  EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(Qt::white));
  const std::vector<std::pair<std::string, std::string>> expected{{"HVolDat", "-1"}, {"HVolDat", "0"}};
  EXPECT_EQ(writes, expected);
  EXPECT_EQ(edit_text(), "7x57 Mauser");  // the key is no text
}

TEST_F(TypeAheadTest, CompletesToTheFirstEntryFromTheTopWithTheTailSelected) {
  combo->set_type_ahead(true);
  EXPECT_TRUE(writes.empty());
  combo->lineEdit()->clear();
  // The list is searched from the top for the first entry that begins with the typed text. The
  // typed part stays unselected and the rest of the entry is selected, so the next key replaces
  // it.
  type(combo, "3");
  EXPECT_EQ(edit_text(), "30-06 Springfield");
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(selected(), "0-06 Springfield");
  // "3" then "00" gives "300", which "30-06" no longer matches, so "300 Win Mag" is found.
  type(combo, "00");  // each key replaces the selected tail and completes again
  EXPECT_EQ(edit_text(), "300 Win Mag");
  EXPECT_EQ(selected(), " Win Mag");
  backspace(combo);  // removes the tail, completes nothing
  EXPECT_EQ(edit_text(), "300");
  EXPECT_EQ(selected(), "");

  combo->lineEdit()->clear();
  // "30-06 Springfield" contains "spring" but does not begin with "sp", so the last entry is the
  // match.
  type(combo, "sp");  // letter case does not matter
  EXPECT_EQ(edit_text(), "Springfield Trapdoor");
  EXPECT_EQ(selected(), "ringfield Trapdoor");

  combo->setCurrentIndex(0);
  combo->lineEdit()->setText("9");
  // When nothing matches, the text stays as typed and the current index is unchanged.
  type(combo, "z");  // no entry begins "9z"
  EXPECT_EQ(edit_text(), "9z");
  EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(TypeAheadTest, OffMeansNoCompletion) {
  combo->lineEdit()->clear();
  type(combo, "7");
  EXPECT_EQ(edit_text(), "7");
  // Always-complete makes the combo complete even with type-ahead off.
  combo->set_always_complete(true);
  type(combo, "x");
  EXPECT_EQ(edit_text(), "7x57 Mauser");
}

TEST_F(TypeAheadTest, PointerGoesToThePointInTwips) {
  // Twips are 1/1440 inch, so the expected point is the twips times the logical dpi over 1440,
  // mapped to the screen.
  move_mouse_to_control(combo, 150, 300);  // 10 and 20 pixels at 96 dpi
  const QPoint expected = combo->mapToGlobal(QPoint(qRound(150 * combo->logicalDpiX() / 1440.0),
                                                    qRound(300 * combo->logicalDpiY() / 1440.0)));
  EXPECT_EQ(QCursor::pos(), expected);
}

}  // namespace
}  // namespace dravenhol::test
