/*
 * A fixed-size modal dialog edits the current load's additional data. The constructor calls
 * build(), which creates the named widgets in a grid, applies the window texts, then calls load()
 * to fill every box from the load and the primer list. kTextBoxes pairs each line edit's object
 * name with its AdditionalLoadData member, and both load() and store_and_close() walk it through
 * findChild(). The take-over button writes chronograph values straight into the data and refreshes
 * two boxes; the exit button, Escape and closing all store every box back.
 */
#include "input/primer_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/component_file.h"
#include "components/list_helpers.h"
#include "engine/engine_state.h"
#include "input/primer_data.h"
#include "program/program_state.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {
namespace {

// The free-text boxes and the fields they edit.
struct TextBox {
  const char* name;
  // A pointer to member: data.*field reads or writes that string of a given AdditionalLoadData.
  std::string AdditionalLoadData::*field;
};
// Each name must be one that build() gives a QLineEdit, since load() and store_and_close() use
// findChild()'s result directly.
constexpr TextBox kTextBoxes[] = {
    {"t_primerlot", &AdditionalLoadData::primer_lot},
    {"t_powderlot", &AdditionalLoadData::powder_lot},
    {"t_bullot", &AdditionalLoadData::bullet_lot},
    {"t_casemfg", &AdditionalLoadData::case_manufacturer},
    {"t_muzzlevel", &AdditionalLoadData::measured_velocity},
    {"t_mv_stddev", &AdditionalLoadData::measured_velocity_sd},
    {"t_pressure", &AdditionalLoadData::measured_pressure},
    {"t_pres_stddev", &AdditionalLoadData::measured_pressure_sd},
};

QLabel* label(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  // Plain text keeps a language text from being read as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

QComboBox* unit_list(const char* name, const std::vector<std::string>& units, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  for (const std::string& unit : units) box->addItem(qs(unit));
  return box;
}

std::string trimmed(const QString& text) { return trim_blanks(text.toStdString()); }

}  // namespace

PrimerDialog::PrimerDialog(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier) {
  setObjectName(QStringLiteral("frmPrimer"));
  setModal(true);
  make_fixed_dialog(*this);
  setFont(font);
  build();
  // The texts are applied after build(), once the named widgets exist, and before load() fills the
  // boxes.
  apply_window_texts(*this, read_window_texts("frmPrimer", state_.texts, state_.engine.program_title));
  load();
  // Focus starts on the default exit button.
  exit_->setFocus(Qt::OtherFocusReason);
}

void PrimerDialog::build() {
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  QLabel* hint = label("labPrimer", this);
  hint->setWordWrap(true);
  grid->addWidget(hint, 0, 0, 1, 3);
  primer_ = new QComboBox(this);
  primer_->setObjectName(QStringLiteral("cboPrimer"));
  primer_->setEditable(true);
  primer_->setInsertPolicy(QComboBox::NoInsert);  // a typed primer is not added to the list
  primer_->setMaxVisibleItems(20);
  primer_->setMinimumContentsLength(32);
  grid->addWidget(primer_, 1, 0, 1, 3);

  const auto box = [this](const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    // The minimum width fits 16 digit zeros in the dialog's font.
    edit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
    return edit;
  };
  int row = 2;
  for (const auto& [title, name] : {std::pair{"l_primerlot", "t_primerlot"}, std::pair{"l_powderlot", "t_powderlot"},
                                    std::pair{"l_bullot", "t_bullot"}, std::pair{"l_casemfg", "t_casemfg"}}) {
    grid->addWidget(label(title, this), row, 0);
    grid->addWidget(box(name), row, 1, 1, 2);
    ++row;
  }
  // The take-over button stands where the velocity's label would.
  take_over_ = new QPushButton(this);
  take_over_->setObjectName(QStringLiteral("c_muzzlevel"));
  // Without auto-default, Enter while this button has focus still goes to the default exit button.
  take_over_->setAutoDefault(false);
  grid->addWidget(take_over_, row, 0);
  grid->addWidget(box("t_muzzlevel"), row, 1);
  velocity_unit_ = unit_list("lb_muzzlevel", measured_velocity_units(), this);
  // The unit lists sit in the third column of the velocity and pressure rows; the spread rows
  // leave it empty.
  grid->addWidget(velocity_unit_, row++, 2);
  grid->addWidget(label("l_mv_stddev", this), row, 0);
  grid->addWidget(box("t_mv_stddev"), row++, 1);
  grid->addWidget(label("l_pressure", this), row, 0);
  grid->addWidget(box("t_pressure"), row, 1);
  pressure_unit_ = unit_list("lb_pressure", measured_pressure_units(), this);
  grid->addWidget(pressure_unit_, row++, 2);
  grid->addWidget(label("l_pres_stddev", this), row, 0);
  grid->addWidget(box("t_pres_stddev"), row++, 1);
  exit_ = new QPushButton(this);
  exit_->setObjectName(QStringLiteral("cmdPrimer"));
  exit_->setDefault(true);
  grid->addWidget(exit_, row, 2);

  // The boxes are looked up by the names build() just gave them; the list's order does not matter.
  const std::pair<QWidget*, const char*> tips[] = {
      {primer_, "primsel"}, {findChild<QWidget*>("t_primerlot"), "primlot"}, {findChild<QWidget*>("t_powderlot"), "proplot"},
      {findChild<QWidget*>("t_bullot"), "bullot"}, {findChild<QWidget*>("t_muzzlevel"), "measmvel"},
      {findChild<QWidget*>("t_mv_stddev"), "stdmvel"}, {findChild<QWidget*>("t_pressure"), "measpres"},
      {findChild<QWidget*>("t_pres_stddev"), "stdpres"}, {findChild<QWidget*>("t_casemfg"), "casemfg"},
      {exit_, "primexit"}};
  for (const auto& [widget, key] : tips) set_tip_key(widget, key);

  connect(take_over_, &QPushButton::clicked, this, &PrimerDialog::take_over_chronograph);
  connect(exit_, &QPushButton::clicked, this, &PrimerDialog::store_and_close);
}

// Every opening starts from the load's data and reads the primer list afresh.
void PrimerDialog::load() {
  const AdditionalLoadData& data = state_.engine.load.additional;
  ComponentTable& records = state_.tables.primer_records;
  const ComponentReportEnv env{notifier_, state_.texts, state_.engine.program_title, state_.engine.beep_on};
  // A list that cannot be read leaves the box without entries; typing still works.
  if (!read_component_file(primer_list_path(state_.primer_file_stem), "primertype", records, nullptr,
                           kPrimerLastIndex, env)) {
    // An empty table gives fill_primer_list() no entries.
    records.make_empty("primertype");
  }
  ComponentList entries;
  fill_primer_list(records, entries);
  for (const ListItem& item : entries.items) primer_->addItem(qs(item.text), item.data);
  // An entry is selected first because selecting replaces the edit text; the load's own primer
  // name is then written over it, even when it is not in the list or is empty.
  if (primer_->count() > 0) primer_->setCurrentIndex(0);
  primer_->setEditText(qs(data.primer_name));

  // findText() gives -1 for a unit not in the list, leaving no entry selected.
  velocity_unit_->setCurrentIndex(velocity_unit_->findText(qs(data.measured_velocity_unit)));
  pressure_unit_->setCurrentIndex(pressure_unit_->findText(qs(data.measured_pressure_unit)));
  // The settings file is read at each opening to decide whether the button has anything to take
  // over.
  take_over_->setEnabled(chronograph_offers_values(read_chronograph_keys(state_.files.settings_file)));
  for (const TextBox& b : kTextBoxes) findChild<QLineEdit*>(b.name)->setText(qs(data.*b.field));
}

void PrimerDialog::take_over_chronograph() {
  AdditionalLoadData& data = state_.engine.load.additional;
  const ChronographTakeOver taken = take_over_chronograph_values(
      data, state_.files.settings_file, state_.texts, state_.engine.program_title, state_.engine.beep_on, notifier_);
  // Only a taken velocity sets the data's unit to "m/s", so only then does the unit box change.
  if (taken.velocity_taken) velocity_unit_->setCurrentIndex(velocity_unit_->findText(qs(data.measured_velocity_unit)));
  // Both boxes show the data afterwards; text typed into them but not yet stored is replaced, and
  // a refused value leaves the data's old value.
  findChild<QLineEdit*>("t_muzzlevel")->setText(qs(data.measured_velocity));
  findChild<QLineEdit*>("t_mv_stddev")->setText(qs(data.measured_velocity_sd));
  // The keys have just been emptied, so a second click would find nothing.
  take_over_->setEnabled(false);
}

void PrimerDialog::store_and_close() {
  AdditionalLoadData& data = state_.engine.load.additional;
  // For the editable box, currentText() is the edit text, typed or chosen.
  data.primer_name = trimmed(primer_->currentText());
  for (const TextBox& b : kTextBoxes) data.*b.field = trimmed(findChild<QLineEdit*>(b.name)->text());
  data.measured_velocity_unit = trimmed(velocity_unit_->currentText());
  data.measured_pressure_unit = trimmed(pressure_unit_->currentText());
  // accept() ends the dialog; reject() only leads here, so there is no loop.
  accept();
}

}  // namespace dravenhol
