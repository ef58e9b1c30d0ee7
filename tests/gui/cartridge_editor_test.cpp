// The cartridge record editor as a user meets it, opened from the main
// window's Data menu: what it shows, a record edited, saved and chosen again
// in the cartridge window, deleting by modifier keys held at the click, and
// Cancel giving back the case outline and bore profile.
#include "editors/cartridge_editor_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "base/file_dialog_request.h"
#include "calculators/case_volume_dialog.h"
#include "case_outline_example.h"
#include "components/component_records.h"
#include "components/default_state.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"
#include "engine/view_modes.h"
#include "input/weapon_dialog.h"
#include "program/program_state.h"
#include "program/startup.h"
#include "sample_program_fixture.h"
#include "shell/main_window.h"
#include "typing.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;
using Box = CartridgeEditorBox;

// Each test either runs the main window's command to open the editor or builds the editor itself
// after `expect_modal("Form11")`, with the notifier answering its questions.
class CartridgeEditorTest : public SampleProgramFixture {
 protected:
  // The `ComponentKind::cartridge` passed here fits the later checks: the editor's file label ends
  // in "copy.vol", and saving leaves "copy.vo$" in `folder`.
  CartridgeEditorTest() : SampleProgramFixture("dravenhol-case-editor-", ComponentKind::cartridge) {}

  // Runs the main window's command and lets `act` work in the editor it opens.
  void with_editor(const std::function<void(CartridgeEditorWindow&)>& act) {
    // "case_dat" is the Data menu command, and "Form11" is the editor window it is expected to
    // open.
    act_in_command_window("case_dat", "Form11", act);
  }

  // Matches on a prefix and returns the first matching index, or -1 when no item starts with
  // `prefix`. The tests use -1 to prove that a deleted record has left a list.
  static int position_of(QComboBox* combo, const QString& prefix) {
    for (int i = 0; i < combo->count(); ++i) {
      if (combo->itemText(i).startsWith(prefix)) return i;
    }
    return -1;
  }

  // Types into a box as a user does: entered, then the new text.
  static void type_into(NumericBox* box, const QString& text) {
    // Focus comes first, with a tab reason, and the events are processed, so the box's entry
    // handling runs before its text changes. `selectAll` then `insert` replaces the whole text,
    // and inserting "" empties the box.
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    box->selectAll();
    box->insert(text);
  }

  int record_count() const { return state.tables.cartridge_records.count(); }
};

// Pressure unit and length units flip together, so the first pass is bar with metric and the
// second is MPa with imperial, as the screenshot names say.
TEST_F(CartridgeEditorTest, OpensOnTheLoadsCartridgeInBothPressureUnits) {
  for (const bool mpa : {false, true}) {
    set_pressure_unit(state.engine.units, mpa);
    state.engine.units.imperial_units = mpa;
    set_display_units(state.engine.units);
    CurrentLoad& load = state.engine.load;
    load.groove_diameter_in = 0.308;
    load.case_capacity_grains = 56.0;
    load.max_permitted_pressure_mpa = 415.0;
    load.cartridge_length_in = 2.81;
    open_main_window();
    with_editor([&](CartridgeEditorWindow& e) {
      EXPECT_EQ(e.box(Box::calin)->text(), "0.308");
      // 0.308 in × 25.4 = 7.8232 mm, shown as "7.82".
      EXPECT_EQ(e.box(Box::calmm)->text(), "7.82");
      EXPECT_EQ(e.box(Box::hvolgn)->text(), "56.000");
      // The grams box is the grains divided by 15.432358 × 0.998: 56 / 15.4015 = 3.636.
      EXPECT_EQ(e.box(Box::hvolgm)->text(), "3.636");
      // 415 MPa is 4150 bar. The psi twin is 415 × 145.038 = 60190.7, rounded to "60191".
      EXPECT_EQ(e.box(Box::maxdruck0)->text(), mpa ? "415.0" : "4150.0");
      EXPECT_EQ(e.box(Box::maxdruck1)->text(), "60191");
      EXPECT_EQ(e.findChild<QLabel*>("Label2")->text(), mpa ? "MPa" : "bar");
      EXPECT_TRUE(e.file_label()->text().endsWith("copy.vol"));
      EXPECT_EQ(e.names().size(), record_count());
      EXPECT_EQ(e.save_button()->text(), "&Save");
      EXPECT_TRUE(e.case_volume_button()->isEnabled());
      EXPECT_TRUE(e.bore_section_button()->isEnabled());
      // Every label shows its whole text.
      for (QLabel* l : e.findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty()) continue;
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->objectName().toStdString();
      }
      screenshot(e, mpa ? "cartridge_editor_mpa_imperial" : "cartridge_editor_bar_metric");
    });
    // The window is dropped so that the next pass's `open_main_window` builds a fresh one under
    // the new units.
    window.reset();
  }
}

TEST_F(CartridgeEditorTest, RecordEditedSavedAndChosenAgainGivesTheEditedValues) {
  open_main_window();
  const int before = record_count();
  with_editor([&](CartridgeEditorWindow& e) {
    // The editor reads modifiers through this hook at the moment of the click. With no modifier,
    // choosing a record only shows it.
    e.modifier_keys = [] { return Qt::KeyboardModifiers(Qt::NoModifier); };
    TypeAheadCombo* names = e.name_box();
    const int at = position_of(names, ".308 Winchester");
    ASSERT_GE(at, 0);
    names->setCurrentIndex(at);
    emit names->activated(at);
    EXPECT_EQ(e.box(Box::l6in)->text(), "2.810");
    // The quotes, semicolon and newline typed here do not survive the save: the stored name is
    // ".308 Match loadlong".
    names->setEditText(".308 \"Match\" load;\nlong");
    type_into(e.box(Box::l6in), "2.750");
    type_into(e.box(Box::hvolgm), "3.500");
    type_into(e.box(Box::sebert), "0.6");
    e.method_box()->setText("Piezo \"SAAMI\"");
    e.press_save();
    // After a save the name box is left empty.
    EXPECT_EQ(names->currentText(), "");
  });
  ASSERT_EQ(record_count(), before + 1);
  const ComponentRecord& saved = state.tables.cartridge_records.records.back();
  EXPECT_EQ(saved[cartridge_field::name], ".308 Match loadlong");
  EXPECT_EQ(saved[cartridge_field::pressure_method], "Piezo SAAMI");
  // The typed "2.750" is stored as "2.75", and the diameter 0.308 is stored as ".308", without its
  // leading zero.
  EXPECT_EQ(saved[cartridge_field::overall_length_in], "2.75");
  EXPECT_EQ(saved[cartridge_field::groove_diameter_in], ".308");
  EXPECT_EQ(saved[cartridge_field::picture_file], "");
  EXPECT_TRUE(fs::exists(folder / "copy.vo$"));

  auto* combo = window->findChild<QComboBox*>("HVolDat");
  ASSERT_NE(combo, nullptr);
  const int chosen = position_of(combo, ".308 Match loadlong");
  ASSERT_GE(chosen, 0);
  combo->setCurrentIndex(chosen);
  emit combo->activated(chosen);
  const CurrentLoad& load = state.engine.load;
  EXPECT_EQ(load.cartridge_name, ".308 Match loadlong");
  EXPECT_DOUBLE_EQ(load.cartridge_length_in, 2.75);
  // The grams box's 3.5 comes back as grains: 3.5 × 0.998 × 15.432358 = 53.905.
  EXPECT_NEAR(load.case_capacity_grains, 3.5 * 0.998 * 15.432358353, 0.006);
  EXPECT_DOUBLE_EQ(load.sebert_factor, 0.6);
  EXPECT_EQ(load.pressure_method, "Piezo SAAMI");
  // The pressure was not touched in the editor, so the loaded record keeps the 415 MPa it started
  // with.
  EXPECT_DOUBLE_EQ(load.max_permitted_pressure_mpa, 415.0);
}

// A weapon applies its cartridge, then a load file brings another: the
// editor and the cartridge list's new order keep the cartridge on show.
TEST_F(CartridgeEditorTest, OpensOnTheCartridgeTheCartridgeWindowShows) {
  state.files.gun_file_stem = std::string(DRAVENHOL_SOURCE_DIR) + "/data/weapons/dravnfw.";
  open_main_window();
  auto* shown = window->findChild<QComboBox*>("HVolDat");
  ASSERT_NE(shown, nullptr);
  act_in_command_window<WeaponDialog>("gun_dat", "FormGun", [](WeaponDialog& d) {
    const int at = position_of(d.weapon_combo(), "Pistol 4.5 in 9 mm");
    ASSERT_GE(at, 0);
    d.weapon_combo()->setCurrentIndex(at);
    emit d.weapon_combo()->activated(at);
    d.ok_button()->click();
  });
  ASSERT_EQ(shown->currentText().toStdString(), "9 mm Luger");
  // The hook accepts the sample load file without showing a dialog.
  window->file_dialog_window = [](FileDialogRequest& request) {
    request.path = std::string(DRAVENHOL_SOURCE_DIR) + "/data/sample_300wm.dat";
    request.mode = file_dialog_mode::accepted;
  };
  window->action("lab_lod")->trigger();
  ASSERT_EQ(shown->currentText().toStdString(), ".300 Winchester Magnum");

  with_editor([](CartridgeEditorWindow& e) {
    EXPECT_EQ(e.name_box()->currentText().toStdString(), ".300 Winchester Magnum");
    EXPECT_EQ(e.box(Box::calin)->text(), "0.308");
  });
  // Re-sorting the cartridge list must keep the shown cartridge and the load's name, not whatever
  // item now sits at the old index.
  window->action("case_sort_zug")->trigger();
  EXPECT_EQ(shown->currentText().toStdString(), ".300 Winchester Magnum");
  EXPECT_EQ(state.engine.load.cartridge_name, ".300 Winchester Magnum");
}

TEST_F(CartridgeEditorTest, ModifierKeysAreReadAtTheClick) {
  open_main_window();
  const int before = record_count();
  with_editor([&](CartridgeEditorWindow& e) {
    // `held` is captured by reference, so changing it later changes what the hook reports at the
    // next click.
    Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::ShiftModifier;
    e.modifier_keys = [&held] { return held; };
    TypeAheadCombo* names = e.name_box();
    const int at = position_of(names, ".223 Remington");
    ASSERT_GE(at, 0);
    names->setCurrentIndex(at);
    emit names->activated(at);
    // Deleted without a question; the boxes still show it.
    EXPECT_EQ(names->currentText(), "");
    // Ctrl+Shift at the click deleted ".223 Remington" at once. The boxes still hold its values,
    // such as its 0.224 diameter.
    EXPECT_EQ(e.box(Box::calin)->text(), "0.224");
    EXPECT_EQ(position_of(names, ".223 Remington"), -1);

    // Released before the next click: a plain click only shows the record.
    held = Qt::NoModifier;
    const int next = position_of(names, ".308 Winchester");
    names->setCurrentIndex(next);
    emit names->activated(next);
    EXPECT_EQ(names->currentText(), ".308 Winchester");
    EXPECT_GE(position_of(names, ".308 Winchester"), 0);
  });
  // The deletion reaches the shared table as well, so the main window's cartridge list loses the
  // record too.
  EXPECT_EQ(record_count(), before - 1);
  EXPECT_EQ(position_of(window->findChild<QComboBox*>("HVolDat"), ".223 Remington"), -1);
}

TEST_F(CartridgeEditorTest, CancelGivesBackTheOutlineAndBoreProfile) {
  // Nonzero values are set so that their return after Cancel can be told apart from the zero that
  // choosing a record leaves.
  state.load_extras.case_shape.case_mass_grains = 170.0;
  state.load_extras.bore_profile.bore_groove_count = 6;
  open_main_window();
  with_editor([&](CartridgeEditorWindow& e) {
    TypeAheadCombo* names = e.name_box();
    const int at = position_of(names, ".308 Winchester");
    names->setCurrentIndex(at);
    emit names->activated(at);
    EXPECT_EQ(state.load_extras.case_shape.case_mass_grains, 0.0);
    e.cancel_button()->click();
  });
  EXPECT_EQ(state.load_extras.case_shape.case_mass_grains, 170.0);
  EXPECT_EQ(state.load_extras.bore_profile.bore_groove_count, 6);
}

// The editor on its own, its questions answered by the recording notifier.
TEST_F(CartridgeEditorTest, LeavingTheNameBoxChoosesNoRecord) {
  // The load's cartridge bears a record's name but is 2.9 in. long, as no record is.
  state.tables.cartridge_list.text = ".308 Winchester";
  // The list shows a record's name, but the length of 2.9 matches no record. The editor must show
  // the load's 2.900 rather than the record of that name.
  state.engine.load.cartridge_length_in = 2.9;
  expect_modal("Form11");
  CartridgeEditorWindow e(state, notifier, QApplication::font());
  e.show();
  e.activateWindow();
  QApplication::processEvents();
  e.name_box()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(e.name_box()->hasFocus());
  EXPECT_EQ(e.box(Box::l6in)->text(), "2.900");
  // The bore cross-section view hides the name box, Cancel brings the record view back.
  e.bore_section_button()->click();
  QApplication::processEvents();
  e.cancel_button()->click();
  EXPECT_EQ(e.box(Box::l6in)->text(), "2.900");
  e.name_box()->setFocus();
  QApplication::processEvents();
  e.box(Box::l6mm)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(e.box(Box::l6in)->text(), "2.900");
  // An index of -1 means that leaving the name box did not select the record whose name it shows.
  EXPECT_EQ(e.name_box()->currentIndex(), -1);
}

TEST_F(CartridgeEditorTest, ARecordChosenAndSavedUntouchedIsWrittenBackAsItWas) {
  expect_modal("Form11");
  CartridgeEditorWindow e(state, notifier, QApplication::font());
  e.modifier_keys = [] { return Qt::KeyboardModifiers(Qt::NoModifier); };
  e.show();
  QApplication::processEvents();
  TypeAheadCombo* names = e.name_box();
  const int at = position_of(names, ".308 Winchester");
  ASSERT_GE(at, 0);
  // The item data is the record's index into `records`, so the original can be copied before the
  // save.
  const ComponentRecord original =
      state.tables.cartridge_records.records[static_cast<std::size_t>(names->itemData(at).toInt())];
  names->setCurrentIndex(at);
  emit names->activated(at);
  // Saving under an existing name asks a Yes/No question. Yes replaces the old record: one record
  // of that name remains, now at the end.
  notifier.answers = {MessageAnswer::Yes};
  e.press_save();
  ASSERT_FALSE(notifier.messages.empty());
  EXPECT_EQ(notifier.messages.back().buttons, MessageButtons::YesNo);
  ComponentRecord expected = original;
  // Only the name field is set in the expected copy; every other field must come back exactly as
  // it was read.
  expected[cartridge_field::name] = ".308 Winchester";
  EXPECT_EQ(state.tables.cartridge_records.records.back(), expected);
  EXPECT_EQ(find_records_by_name(state.tables.cartridge_records, ".308 Winchester").size(), 1U);
}

TEST_F(CartridgeEditorTest, TheTypedBoxWritesItsTwinAndKeepsWhatWasTyped) {
  expect_modal("Form11");
  CartridgeEditorWindow e(state, notifier, QApplication::font());
  e.show();
  e.activateWindow();
  QApplication::processEvents();
  type_into(e.box(Box::calmm), "7.82");
  // 7.82 / 25.4 = 0.30787, shown as "0.308". The stored value keeps the unrounded quotient, not
  // the twin's text.
  EXPECT_EQ(e.box(Box::calin)->text(), "0.308");
  EXPECT_DOUBLE_EQ(e.values().groove_diameter_in, 7.82 / 25.4);
  type_into(e.box(Box::hlenmm), "51.18");
  EXPECT_DOUBLE_EQ(e.outline_case_length_in(), 51.18 / 25.4);
  // Leaving the typed boxes must not reformat them: "7.82" and "51.18" stay as typed.
  e.save_button()->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(e.box(Box::calmm)->text(), "7.82");
  EXPECT_EQ(e.box(Box::hlenmm)->text(), "51.18");
  e.set_bore_area(46.84);
  EXPECT_EQ(e.box(Box::efqmm)->text(), "46.84");
  // 46.84 mm² / 645.16 = 0.072602 in².
  EXPECT_EQ(e.box(Box::efqin)->text(), "0.072602");
  EXPECT_DOUBLE_EQ(e.values().bore_area_mm2, 46.84);
  // The first text is the grams figure and the second the grains figure. The values take the
  // grains, 54.83.
  e.set_case_capacity_texts("3.560", "54.83");
  EXPECT_DOUBLE_EQ(e.values().case_capacity_grains, 54.83);
}

// A box emptied and left is red, and its twin shows nothing derived from it:
// neither the 0.000 of an empty box nor the 1 psi that the pressure pair's
// rounding made of it.
TEST_F(CartridgeEditorTest, AnEmptiedBoxIsRedAndItsTwinEmpty) {
  // Each pair is a metric box and its imperial twin.
  const std::pair<Box, Box> pairs[] = {{Box::l6mm, Box::l6in},     {Box::hlenmm, Box::hlenin},
                                       {Box::calmm, Box::calin},   {Box::efqmm, Box::efqin},
                                       {Box::hvolgm, Box::hvolgn}, {Box::maxdruck0, Box::maxdruck1}};
  expect_modal("Form11");
  for (const auto& [metric, imperial] : pairs) {
    // Every box is emptied in turn in both directions, twelve cases, each with a fresh editor so
    // that no earlier case's state carries over.
    for (const auto& [emptied, twin] : {std::pair{metric, imperial}, std::pair{imperial, metric}}) {
      SCOPED_TRACE(cartridge_editor_box_name(emptied));
      CartridgeEditorWindow e(state, notifier, QApplication::font());
      e.show();
      e.activateWindow();
      QApplication::processEvents();
      type_into(e.box(emptied), "");
      // Moving focus to the factor box is what "leaves" the emptied box.
      e.box(Box::sebert)->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      EXPECT_EQ(e.box(emptied)->text_color(), kRed) << e.box(emptied)->text().toStdString();
      EXPECT_EQ(e.box(twin)->text().toStdString(), "");
    }
  }
}

TEST_F(CartridgeEditorTest, TheCaseVolumesCaseLengthIsShownAndSavedAsShown) {
  state.engine.units.imperial_units = true;
  expect_modal("Form11");
  CartridgeEditorWindow e(state, notifier, QApplication::font());
  e.modifier_keys = [] { return Qt::KeyboardModifiers(Qt::NoModifier); };
  e.show();
  QApplication::processEvents();
  TypeAheadCombo* names = e.name_box();
  const int at = position_of(names, ".308 Winchester");
  ASSERT_GE(at, 0);
  names->setCurrentIndex(at);
  emit names->activated(at);
  EXPECT_EQ(e.box(Box::hlenin)->text(), "2.015");
  // The record has no outline: the worked example stands in for what a user types.
  state.load_extras.case_shape = example_case_outline();
  // "Form12" is the case volume calculator that the button opens as a modal dialog.
  expect_modal("Form12");
  const auto take_example = [](CaseVolumeDialog& d) {
    auto* l3 = d.findChild<QLineEdit*>("L3");
    EXPECT_EQ(l3->text(), "2.015");
    type(l3, "2.0");
    d.findChild<QPushButton*>("calculate")->click();
    d.findChild<QPushButton*>("ok")->click();
  };
  EXPECT_TRUE(act_in_modal_dialog<CaseVolumeDialog>([&] { e.case_volume_button()->click(); }, take_example));
  // What the calculator handed over is what the editor shows, and what it saves.
  EXPECT_EQ(e.box(Box::hlenin)->text(), "2.000");
  // 2.0 in × 25.4 = 50.80 mm. 54.825 grains / 15.4015 = 3.5597, shown as "3.560".
  EXPECT_EQ(e.box(Box::hlenmm)->text(), "50.80");
  EXPECT_EQ(e.box(Box::hvolgn)->text(), "54.825");
  EXPECT_EQ(e.box(Box::hvolgm)->text(), "3.560");

  notifier.answers = {MessageAnswer::Yes};
  e.press_save();
  const ComponentRecord& saved = state.tables.cartridge_records.records.back();
  EXPECT_EQ(saved[cartridge_field::name], ".308 Winchester");
  // The record stores the length as "2.0" and the grains rounded to two decimals: 54.825 becomes
  // "54.83".
  EXPECT_EQ(saved[cartridge_field::case_length_in], "2.0");
  EXPECT_EQ(saved[cartridge_field::case_capacity_grains], "54.83");
}

}  // namespace
}  // namespace dravenhol::test
