// The frame `vivplot` of the burning-function editor: nine rows of P/Pm with
// a target and the actual vivacity of the current curve, the two averages,
// and the table's buttons (Calc, Save, Load). Entering a P/Pm box picks or
// releases its row as a support point of the table fit (yellow); after a Calc
// that needed two picked rows the others are red.
#pragma once

#include <QGroupBox>
#include <array>
#include <functional>
#include <span>
#include <string>

#include "base/file_dialog_request.h"
#include "editors/burning_function_fits.h"
#include "editors/vivacity_file.h"

class QPushButton;

namespace dravenhol {

struct ProgramState;
class Notifier;
class NumericBox;

class VivacityTableWidget : public QGroupBox {
  Q_OBJECT
 public:
  // file_dialog: the program's file dialog, for the Save and Load buttons.
  VivacityTableWidget(ProgramState& state, Notifier& notifier, FileDialogWindow file_dialog,
                      QWidget* parent = nullptr);

  // The texts of the P/Pm, target and average target boxes.
  VivacityTable table() const;
  // Writes the rows' texts as code does: the change handlers run (the curve
  // shown no longer answers to the table). The averages are left alone.
  void set_table(const VivacityTable& table);
  // The actual column and its two means, from the curve values.
  void show_actual(std::span<const double> curve_values);

  // The P/Pm boxes' back colours, which show the picks.
  const RowColors& colors() const { return colors_; }
  void set_colors(const RowColors& colors);
  const SupportRows& support_rows() const { return rows_; }

  NumericBox* ratio_box(int row) const { return ratios_[static_cast<std::size_t>(row)]; }
  NumericBox* target_box(int row) const { return targets_[static_cast<std::size_t>(row)]; }
  NumericBox* actual_box(int row) const { return actuals_[static_cast<std::size_t>(row)]; }
  NumericBox* average_target_box(bool to_80) const { return average_targets_[to_80 ? 1 : 0]; }
  NumericBox* average_actual_box(bool to_80) const { return average_actuals_[to_80 ? 1 : 0]; }
  // Calc, Save and Load, in this order.
  const std::array<QPushButton*, 3>& buttons() const { return buttons_; }

  // The buttons' file commands: true when a table was read or written.
  bool load();
  bool save();

  // Whether rows may be picked (not in the manual mode).
  std::function<bool()> picking_allowed;
  // A P/Pm or target box changed: the curve shown is no longer the table's.
  std::function<void()> edited;
  // The Calc button.
  std::function<void()> calculate;

 private:
  NumericBox* new_box(const QString& name, const char* tip, const QString& widest);
  void ratio_entered(int row);
  void paint_row(int row);
  FileDialogContext file_dialog();

  ProgramState& state_;
  Notifier& notifier_;
  FileDialogWindow file_dialog_;
  std::array<NumericBox*, 11> ratios_{};
  std::array<NumericBox*, kVivacityRows + 1> targets_{};
  std::array<NumericBox*, 11> actuals_{};
  std::array<NumericBox*, 2> average_targets_{};
  std::array<NumericBox*, 2> average_actuals_{};
  std::array<QPushButton*, 3> buttons_{};
  RowColors colors_ = white_rows();
  SupportRows rows_;
  // The comment of the last file read: proposed when the table is saved.
  std::string comment_;
};

}  // namespace dravenhol
