// The unit converter `Form8`: a unit pair chosen from the language's unit
// table, and a value typed into either box converted into the other. The
// table is read again at every opening; nothing is kept when it closes.
#pragma once

#include <QDialog>

#include "calculators/unit_converter.h"
#include "components/component_file.h"
#include "components/list_helpers.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace dravenhol {

struct ProgramState;
class Notifier;
class NumericBox;

class UnitConverterDialog : public QDialog {
  Q_OBJECT
 public:
  UnitConverterDialog(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent = nullptr);

  QComboBox* pair_list() const { return list_; }
  NumericBox* left_box() const { return left_; }
  NumericBox* right_box() const { return right_; }
  QLabel* left_unit() const { return left_unit_; }
  QLabel* right_unit() const { return right_unit_; }

 private:
  void build();
  void choose_pair(int position);
  void typed(bool left);

  ProgramState& state_;
  ComponentTable table_;
  ComponentList entries_;
  UnitPair pair_;
  QComboBox* list_ = nullptr;
  NumericBox* left_ = nullptr;
  NumericBox* right_ = nullptr;
  QLabel* left_unit_ = nullptr;
  QLabel* right_unit_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace dravenhol
