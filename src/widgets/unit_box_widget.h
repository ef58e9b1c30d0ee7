// The numeric entry box every input window uses, the window's yellow limits
// box, and the pair of boxes that shows one kept value in two units.
//
// A box takes only what keeps a number (typed keys and pastes alike), checks
// its number against its limits when it is entered (beep, limits box, text
// selected) and while it is edited (red or black text), and has a read-only
// look of its own. A pair adds: the box being typed into writes its twin in
// the twin's mask (a pair may leave the twin empty while the typed number lies
// outside the typed box's limits); every change, typed or written by code, stores the box's
// number into the kept unit, so the box written last decides; the results
// turn stale only when that changes the kept value; leaving a box rewrites it
// from the kept value. A box taken as typed that holds no number (emptied)
// stays so when left, red, and leaves its twin empty. While
// EngineState::filling_controls is set a change stores but marks nothing stale
// and starts no follow-up work: Qt reports code's writes as changes too.
//
// A box whose number a command takes as typed (a record's save) is drawn
// with that command's verdict: its text read as the command reads it, against
// its own limits, whoever wrote it; of a pair, the box that holds the pair's
// value (the one typed into, else the one written last) decides the colour of
// both, and it alone is what the command judges.
#pragma once

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/numeric_entry.h"
#include "widgets/value_box_widget.h"

class QAbstractButton;

namespace dravenhol {

struct EngineState;

// The limits box of the form that holds `widget`: a hidden yellow label named
// "grenzen", a direct child of the form (the top-level window, or the inner
// widget of an MDI child). Created on first use.
QLabel* limits_box_for(QWidget* widget);
// The limits box (`box`, or the form's own when null) with "Max:" and "Min:"
// beside a control: above it, or below when there is no room above, kept
// inside the form. Also the hint of an empty combo box (both limits 0).
// The limits are written in `mask`, the control's own (see limits_box_text).
void show_limits_hint(QWidget* beside, EntryLimits limits, QLabel* box = nullptr, std::string_view mask = {});

class NumericBox : public ValueBox {
  Q_OBJECT
 public:
  NumericBox(EngineState& state, const QString& object_name, QWidget* parent = nullptr);

  // Limits in this box's own unit; they become the program-wide range when
  // the box is entered. A source replaces fixed limits (limits that follow
  // another box, such as a seating depth up to the case length).
  void set_range(float min, float max);
  void set_range_source(std::function<EntryLimits()> source);
  EntryLimits range() const;

  // The leading number of the text; 0 when it holds none.
  double number() const;

  // How the text is read when the box is judged against its limits (see
  // entry_in_range). Any reading but the leading number makes the box one
  // that a command takes as typed.
  void set_entry_reading(EntryReading reading) { reading_ = reading; }
  EntryReading entry_reading() const { return reading_; }
  bool taken_as_typed() const { return reading_ != EntryReading::leading_number; }

  // The other box of its pair (TwinBoxes), or null.
  NumericBox* twin() const { return twin_; }
  // Whether the box holds its pair's value: the one typed into, else the one
  // written last. Always for a box without a twin.
  bool holds_value() const { return holds_value_; }
  // For a box taken as typed: the box of its pair that holds the value is
  // judged against its own limits, and both boxes take its colour.
  void show_verdict();

  // The mask the box's number is written in, which its limits box uses too.
  // A pair sets the masks of its boxes.
  void set_shown_mask(std::string mask) { shown_mask_ = std::move(mask); }
  void set_number_kind(NumberKind kind) { shown_mask_ = std::string(number_mask(kind)); }
  const std::string& shown_mask() const { return shown_mask_; }

  enum class RangeCheck { in_range, out_of_range, not_checked };
  // Checks the number against the program-wide range (EngineState's
  // entry_range_min/max): black text and the limits box hidden when within,
  // red text when not; with `full_reaction` an out-of-range value also beeps
  // (when beep_on), shows the limits box and is selected whole. A box with the
  // read-only look is not checked.
  RangeCheck check_entry_range(bool full_reaction);
  // Colour only, against the box's own limits, leaving the program-wide range
  // to the box that has the focus: for a single box written by code.
  RangeCheck check_own_range();
  // The limits box with the program-wide range, above the box (below when
  // there is no room), centred on it; the box's text turns red.
  void show_range_hint();
  void hide_range_hint();

  // Read-only look: arrow pointer, `read_only_color` behind the text, no tab
  // stop, no typing. Editable: text pointer, white, tab stop. A box that is
  // read-only by any road counts as having the look: no range check, no
  // rewrite on leaving.
  void set_box_read_only(bool read_only, Color read_only_color);
  bool has_read_only_look() const { return isReadOnly(); }

  void set_text_color(Color color);
  Color text_color() const { return text_color_; }

  // The window's limits box; found or created with limits_box_for when unset.
  void set_limits_box(QLabel* box) { limits_box_ = box; }
  QLabel* limits_box();

  // Inserts text in place of the selection as far as the key filter lets it
  // through, like a paste. Nothing passes: the box stays as it was.
  void insert_filtered(const QString& text);
  void paste_filtered(QClipboard::Mode mode = QClipboard::Clipboard);

  // The beep of an out-of-range entry; QApplication::beep unless replaced.
  std::function<void()> beep;

 signals:
  // After the box's own reaction to being entered or left by the user.
  void entered();
  void left();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void set_back_color(Color color);
  RangeCheck check_against(EntryLimits limits, bool full_reaction);

  friend class TwinBoxes;

  EngineState& state_;
  EntryLimits range_{-2000000.0f, 2000000.0f};
  std::function<EntryLimits()> range_source_;
  Color text_color_ = kBlack;
  QPointer<QLabel> limits_box_;
  std::string shown_mask_;
  EntryReading reading_ = EntryReading::leading_number;
  QPointer<NumericBox> twin_;
  bool holds_value_ = true;
};

// show_verdict for every box of the window that holds its value and that
// neither it nor its twin has the focus: after code wrote the boxes, and when
// a box's limits follow another box's value.
void show_verdicts(QWidget& window);

// The box as a command's refusal names it (check_boxes): its text, limits,
// mask and reading, with the caption and unit the window shows beside it. A
// box with the read-only look takes no input and is left out, and so is the
// twin of the box that holds a pair's value: it only shows that value.
void add_checked_box(std::vector<CheckedBox>& boxes, const NumericBox* box, const QString& caption,
                     const QString& unit = {});

// Writes a pressure in Pa into a box and its unit's caption into the button:
// psi as a whole number, or the metric unit of the display units with one
// decimal. The write is a code fill (filling_controls) under a wide range.
void show_pressure_value(EngineState& state, QAbstractButton* unit_button, QLineEdit* box, double pressure_pa,
                         bool psi);

// One kept value shown in two boxes (second = first x factor), or in one box
// when `second` is null. Callbacks that are not set are skipped.
class TwinBoxes : public QObject {
  Q_OBJECT
 public:
  enum class Rule {
    twin,           // the typed box writes its twin
    shared_handler  // whichever box has the focus writes the other, with the addend rule
  };
  enum class Stale { when_changed, always };

  struct Side {
    std::string mask;        // how the twin writes this box
    std::string leave_mask;  // rewritten from the kept value on leaving; "" = left as it is
    // This box's number into the kept unit and back; unset = the kept unit.
    std::function<double(double)> to_kept;
    std::function<double(double)> from_kept;
  };

  struct Options {
    double factor = 1.0;
    Side first;
    Side second;
    Rule rule = Rule::twin;
    Stale stale = Stale::when_changed;
    // The change handling of some boxes marks the results stale during code
    // fills too; by default a fill only stores.
    bool stale_while_filling = false;
    // A number outside the typed box's limits shows in the twin too, red, as
    // the saves that read both boxes need it; off, the twin stays empty. A
    // box taken as typed without a number leaves its twin empty either way.
    bool twin_shows_refused = true;
  };

  TwinBoxes(EngineState& state, NumericBox* first, NumericBox* second, Options options, QObject* parent = nullptr);

  std::function<double()> kept;
  std::function<void(double)> store;
  std::function<void()> mark_stale;
  // The work a user's edit starts (geometry update, recheck flags); runs after
  // the store of each box's change, never while filling_controls is set.
  std::function<void(NumericBox* changed)> follow_up;

  NumericBox* first() const { return first_; }
  NumericBox* second() const { return second_; }
  const Options& options() const { return options_; }

 private:
  void changed(NumericBox* box);
  void left(NumericBox* box);
  void write_twin(NumericBox* from, NumericBox* to);
  const Side& side_of(const NumericBox* box) const { return box == first_ ? options_.first : options_.second; }

  EngineState& state_;
  QPointer<NumericBox> first_;
  QPointer<NumericBox> second_;
  Options options_;
};

// A box of one unit pair, as the twin writes it and as it reads back into
// the kept unit (to_kept 1: the kept unit itself).
TwinBoxes::Side twin_side(std::string mask, std::string leave_mask, double to_kept = 1.0);

// A box of one kind: its twin writes it in the kind's mask, and leaving it
// rewrites it so unless `rewrite_on_leaving` is off.
TwinBoxes::Side kind_side(NumberKind kind, double to_kept = 1.0, bool rewrite_on_leaving = true);

}  // namespace dravenhol
