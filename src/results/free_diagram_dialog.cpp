/*
 * Asks which quantity the free diagram plots over which, with one radio button per quantity in two
 * framed groups. Each button's id and array index equal its quantity index, while the Place tables
 * set where it sits in its frame's grid. The constructor checks the stored choice or, if that is
 * out of range, a default pair. x_quantity and y_quantity read the checked buttons back.
 */
#include "results/free_diagram_dialog.h"

#include <QButtonGroup>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/window_texts.h"
#include "engine/engine_state.h"
#include "program/program_state.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {
namespace {

// Where each option stands in its frame: row and column.
struct Place {
  int row;
  int column;
};
// The index is the quantity and the value its grid cell, so the on-screen order can differ from
// the quantity order.
constexpr Place kXPlaces[kFreeDiagramXQuantities] = {{0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}, {0, 1}};
constexpr Place kYPlaces[kFreeDiagramYQuantities] = {{1, 0}, {0, 0}, {2, 0}, {7, 0}, {9, 0}, {5, 0},
                                                     {6, 0}, {8, 0}, {3, 0}, {4, 0}, {3, 1}, {2, 1},
                                                     {1, 1}, {0, 1}, {7, 1}, {8, 1}};

template <std::size_t N>
void add_options(std::array<QRadioButton*, N>& buttons, const Place (&places)[N], const char* name,
                 const char* tip, QGroupBox* frame) {
  auto* grid = new QGridLayout(frame);
  // The group makes the buttons of one frame exclusive; its ids are the quantity indices.
  auto* group = new QButtonGroup(frame);
  for (std::size_t i = 0; i < N; ++i) {
    auto* b = new QRadioButton(frame);
    // Names run as the prefix plus index, e.g. "OptionX0" to "OptionX5".
    b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
    set_tip_key(b, tip);
    group->addButton(b, static_cast<int>(i));
    grid->addWidget(b, places[i].row, places[i].column);
    buttons[i] = b;
  }
}

template <std::size_t N>
int checked_index(const std::array<QRadioButton*, N>& buttons) {
  for (std::size_t i = 0; i < N; ++i) {
    if (buttons[i]->isChecked()) return static_cast<int>(i);
  }
  // −1 when no button is checked; each caller maps it to a valid quantity.
  return -1;
}

}  // namespace

FreeDiagramDialog::FreeDiagramDialog(ProgramState& state, const QFont& font, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormGset"));
  setModal(true);
  make_fixed_dialog(*this);
  setFont(font);
  auto* top = new QVBoxLayout(this);
  top->setSizeConstraint(QLayout::SetFixedSize);
  auto* x_frame = new QGroupBox(this);
  x_frame->setObjectName(QStringLiteral("Frame1"));
  set_tip_key(x_frame, "xax");
  add_options(x_buttons_, kXPlaces, "OptionX", "xax", x_frame);
  top->addWidget(x_frame);
  auto* y_frame = new QGroupBox(this);
  y_frame->setObjectName(QStringLiteral("Frame2"));
  set_tip_key(y_frame, "yax");
  add_options(y_buttons_, kYPlaces, "OptionY", "yax", y_frame);
  top->addWidget(y_frame);
  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("newcurve"));
  set_tip_key(ok_, "usecom");
  ok_->setDefault(true);
  top->addWidget(ok_);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  apply_window_texts(*this, read_window_texts("FormGset", state.texts, state.engine.program_title));
  const ViewSettings& view = state.engine.view;
  const bool stored = view.optional_diagram_x >= 0 && view.optional_diagram_x < kFreeDiagramXQuantities &&
                      view.optional_diagram_y >= 0 && view.optional_diagram_y < kFreeDiagramYQuantities;
  // A choice that no button stands for opens with time over burnt fraction.
  x_button(stored ? view.optional_diagram_x : 1)->setChecked(true);
  y_button(stored ? view.optional_diagram_y : 4)->setChecked(true);
  ok_->setFocus(Qt::OtherFocusReason);
}

int FreeDiagramDialog::x_quantity() const {
  // None of the first five selected means the last.
  const int i = checked_index(x_buttons_);
  return i < 0 ? kFreeDiagramXQuantities - 1 : i;
}

// No checked Y button gives quantity 0.
int FreeDiagramDialog::y_quantity() const { return std::max(checked_index(y_buttons_), 0); }

}  // namespace dravenhol
