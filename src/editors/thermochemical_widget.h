// The frame `phywe` of the burning-function editor: the powder's cp/cv, heat
// of explosion, solid and bulk density in numeric boxes, each checked against
// its limits as it changes; the checks keep the program-wide validity flags
// that a new powder record requires. Out-of-range values are only marked: the
// hand-over and a new record take the texts as typed.
#pragma once

#include <QGroupBox>
#include <array>
#include <string>

#include "editors/thermochemical_values.h"

namespace dravenhol {

struct ProgramState;
class NumericBox;

class ThermochemicalWidget : public QGroupBox {
  Q_OBJECT
 public:
  explicit ThermochemicalWidget(ProgramState& state, QWidget* parent = nullptr);

  NumericBox* box(ThermochemicalBox which) const { return boxes_[static_cast<std::size_t>(which)]; }
  // The text of a box as the hand-over and a new record take it.
  std::string text(ThermochemicalBox which) const;

  // Every box checked again without beep or limits box, after code filled
  // them with their change handlers quiet: the flags follow the shown values.
  void check_all();

 private:
  void check(ThermochemicalBox which, bool full_reaction);
  void entered(ThermochemicalBox which);
  void left(ThermochemicalBox which);

  ProgramState& state_;
  std::array<NumericBox*, 4> boxes_{};
  // Whether each box's last check passed: a value turning invalid beeps and
  // shows the limits only when its box was valid before.
  std::array<bool, 4> in_range_{};
};

}  // namespace dravenhol
