// The cartridge editor's calculators as a user meets them: the bore
// cross-section view computed and handed back, the case volume calculator
// with its sketch, and their drawings rendered and looked at.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "base/language_file.h"
#include "calculators/bore_drawing.h"
#include "calculators/bore_section_widget.h"
#include "calculators/case_sketch.h"
#include "calculators/case_volume_dialog.h"
#include "calculators/sketch_widget.h"
#include "case_outline_example.h"
#include "components/component_records.h"
#include "editors/cartridge_editor_window.h"
#include "gui_fixture.h"
#include "pixel_count.h"
#include "program/program_state.h"
#include "program_window.h"
#include "recording_notifier.h"
#include "screen_reader.h"
#include "typing.h"
#include "whole_texts.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

using Box = CartridgeEditorBox;

// Writes the picture as `<name>.png` only when DRAVENHOL_SCREENSHOT_DIR is set; otherwise nothing
// is written, and a failed save is ignored, so saving never changes a test's outcome.
void save_picture(const QImage& image, const char* name) {
  if (const char* dir = std::getenv("DRAVENHOL_SCREENSHOT_DIR")) image.save(QString(dir) + "/" + name + ".png");
}

QImage render(const Sketch& sketch, int width) {
  // The height keeps the sketch's aspect ratio and is truncated to an int: a sketch twice as wide
  // as tall rendered 900 wide gives 450 rows.
  QImage image(width, static_cast<int>(width * sketch.height / sketch.width), QImage::Format_RGB32);
  // The gray fill is the background that the pixel counts in the sketch test set apart from the
  // drawn black outline.
  image.fill(Qt::gray);
  QPainter p(&image);
  paint_sketch(p, sketch, QRectF(image.rect()));
  return image;
}

// The access keys (the letter after "&") that more than one shown button of
// the window uses: Alt with such a letter only moves between them.
QStringList repeated_access_keys(const QWidget& window) {
  QStringList seen, repeated;
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (!b->isVisible()) continue;
    // The mnemonic is the key after a single "&" in the text; a button without one yields an empty
    // string and is skipped.
    const QString key = QKeySequence::mnemonic(b->text()).toString();
    if (key.isEmpty()) continue;
    // A key met a third time is appended again, so a test comparing against an empty list fails on
    // any repeat, however many buttons share the key.
    if (seen.contains(key)) repeated << key;
    seen << key;
  }
  return repeated;
}

class CaseAndBoreCalculatorsTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // The label texts checked below, such as "mean land width" and "Radius R of the land arcs",
    // come from this English file.
    load_language_file(std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan");
    // Dividing 7.82 mm by 25.4 stores about 0.3079 in, which the bore panel shows back as "7.82"
    // in Zug_mm and the profile later records as ".3079".
    state.engine.load.groove_diameter_in = 7.82 / 25.4;
    state.engine.load.case_length_in = 2.0;
  }
  void load_language_file(const std::string& path) {
    set_language_file(state.texts, path);
    read_language_texts(state.texts);
  }
  template <class W>
  static W* in(QWidget& parent, const char* name) {
    // Returns null when no child of type W has that object name; most callers dereference the
    // result directly.
    return parent.findChild<W*>(QString::fromLatin1(name));
  }
  // The editor shown, its bore panel opened and the polygonal profile chosen.
  BoreSectionWidget* open_polygonal_panel(CartridgeEditorWindow& editor) {
    editor.show();
    editor.bore_section_button()->click();
    BoreSectionWidget* bore = editor.bore_section();
    in<QRadioButton>(*bore, "profil11")->click();
    return bore;
  }
  // Runs `act` in the case volume window once `open` shows it.
  void in_case_volume(const std::function<void()>& open, const std::function<void(CaseVolumeDialog&)>& act) {
    // The expectation is set before `open` runs; EXPECT_TRUE fails the test when
    // act_in_modal_dialog reports false.
    expect_modal("Form12");
    EXPECT_TRUE(act_in_modal_dialog<CaseVolumeDialog>(open, act));
  }

  // The windows of each test read and write this state, so the values set in SetUp and in a test's
  // first lines reach them.
  ProgramState state;
  // Collects the messages the windows send; tests expect it empty after a good calculation and
  // hold one entry after a failed one.
  RecordingNotifier notifier;
};

TEST_F(CaseAndBoreCalculatorsTest, GrooveAndLandAreaGoesBackToTheEditorAndTheProfileToTheLoad) {
  expect_modal("Form11");
  CartridgeEditorWindow editor(state, notifier, QApplication::font());
  editor.show();
  ASSERT_TRUE(editor.bore_section_button()->isEnabled());
  BoreSectionWidget* bore = editor.bore_section();
  EXPECT_FALSE(bore->isVisible());
  editor.bore_section_button()->click();
  EXPECT_TRUE(bore->isVisible());
  // Opening the bore panel replaces the record view and hides the save button until the panel is
  // closed.
  EXPECT_FALSE(editor.record_view()->isVisible());
  EXPECT_FALSE(editor.save_button()->isVisible());
  EXPECT_EQ(in<QLineEdit>(*bore, "Zug_mm")->text(), "7.82");
  EXPECT_EQ(in<QLineEdit>(*bore, "zug_anz")->text(), "4");
  EXPECT_FALSE(in<QLineEdit>(*bore, "zbr")->isVisible());
  EXPECT_TRUE(in<QLabel>(*bore, "mife")->isVisible());
  EXPECT_EQ(in<QLabel>(*bore, "mife")->text(), "mean land width");
  EXPECT_TRUE(in<QWidget>(*bore, "quer")->rect().contains(in<QLabel>(*bore, "mife")->geometry()));
  screenshot(editor, "bore_section_sketch");

  type(in<QLineEdit>(*bore, "feld_mm"), "7.62");
  EXPECT_TRUE(in<QLineEdit>(*bore, "zbr")->isVisible());
  type(in<QLineEdit>(*bore, "zbr"), "3");
  // With diameters 7.82 and 7.62, four grooves and width 3, the expected 3.063 equals π × 7.72 / 4
  // − 3, where 7.72 is the mean of the two diameters.
  EXPECT_EQ(in<QLineEdit>(*bore, "fbr")->text(), "3.063");
  // The hand-over button stays hidden until a calculation has produced a result.
  EXPECT_FALSE(in<QPushButton>(*bore, "okarea")->isVisible());
  in<QPushButton>(*bore, "calcul")->click();
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(in<QLineEdit>(*bore, "quercalc")->text(), "46.8361");
  EXPECT_FALSE(in<QLabel>(*bore, "mife")->isVisible());
  screenshot(editor, "bore_section_grooves_result");
  const QImage result = in<SketchView>(*bore, "quer")->grab().toImage();
  save_picture(result, "bore_grooves_result");
  EXPECT_GT(count_in(result, result.rect(), is_navy), 100);  // flanks and land tops
  const auto light_yellow = [](QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 100 && qBlue(c) < 160; };
  // Over half of the pixels must be light yellow, the view's fill behind the drawing.
  EXPECT_GT(count_in(result, result.rect(), light_yellow), result.width() * result.height() / 2);

  ASSERT_TRUE(in<QPushButton>(*bore, "okarea")->isVisible());
  in<QPushButton>(*bore, "okarea")->click();
  EXPECT_FALSE(bore->isVisible());
  EXPECT_TRUE(editor.record_view()->isVisible());
  // The box shows the calculated area rounded to three decimals; 46.836 mm² divided by 645.16 mm²
  // per square inch gives the 0.072596 in the inch box.
  EXPECT_EQ(editor.box(Box::efqmm)->text(), "46.836");
  EXPECT_EQ(editor.box(Box::efqin)->text(), "0.072596");
  EXPECT_NEAR(editor.values().bore_area_mm2, 46.836, 0.0005);
  EXPECT_EQ(format_bore_profile(state.load_extras.bore_profile),
            ".3079\xC2\xA6.1181\xC2\xA6.3\xC2\xA6.1206\xC2\xA6" "4\xC2\xA6" "0");
}

TEST_F(CaseAndBoreCalculatorsTest, PolygonalProfileAndCancelBackToTheRecordView) {
  expect_modal("Form11");
  CartridgeEditorWindow editor(state, notifier, QApplication::font());
  BoreSectionWidget* bore = open_polygonal_panel(editor);
  EXPECT_EQ(in<QLabel>(*bore, "Bezeichnung1")->text(), "Radius R of the land arcs");
  const QImage sketch = in<SketchView>(*bore, "quer")->grab().toImage();
  save_picture(sketch, "bore_polygon_sketch");
  EXPECT_GT(count_in(sketch, sketch.rect(), is_red), 10);   // the r mark
  EXPECT_GT(count_in(sketch, sketch.rect(), is_navy), 10);  // the R mark
  // The groove circle stands whole in the picture: its top and bottom rows are background.
  const auto drawn = [](QRgb c) { return qGreen(c) < 200; };
  // A drawn pixel here is any pixel with green below 200; the top and bottom two rows must have
  // none.
  EXPECT_EQ(count_in(sketch, QRect(0, 0, sketch.width(), 2), drawn), 0);
  EXPECT_EQ(count_in(sketch, QRect(0, sketch.height() - 2, sketch.width(), 2), drawn), 0);
  type(in<QLineEdit>(*bore, "Zug_mm"), "9.004");
  type(in<QLineEdit>(*bore, "feld_mm"), "6.733");
  type(in<QLineEdit>(*bore, "zug_anz"), "3");
  type(in<QLineEdit>(*bore, "zbr"), "12");
  EXPECT_EQ(in<QLineEdit>(*bore, "fbr")->text(), "1.623");
  in<QPushButton>(*bore, "calcul")->click();
  EXPECT_EQ(in<QLineEdit>(*bore, "quercalc")->text(), "46.6031");
  save_picture(in<SketchView>(*bore, "quer")->grab().toImage(), "bore_polygon_result");
  screenshot(editor, "bore_section_polygon_result");

  // Cancel only goes back; nothing is handed over.
  const BoreProfile before = state.load_extras.bore_profile;
  editor.cancel_button()->click();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(editor.record_view()->isVisible());
  EXPECT_EQ(state.load_extras.bore_profile, before);
}

// A count typed over the radii the user gave resets them by the count's rule,
// and the panel says so; Calculate then names the radius that is 0 and puts
// the focus there.
TEST_F(CaseAndBoreCalculatorsTest, ACountTypedOverTheRadiiSaysWhatItResetAndCalculateNamesTheBox) {
  expect_modal("Form11");
  CartridgeEditorWindow editor(state, notifier, QApplication::font());
  BoreSectionWidget* bore = open_polygonal_panel(editor);
  QLabel* note = in<QLabel>(*bore, "widths_note");
  ASSERT_NE(note, nullptr);
  type(in<QLineEdit>(*bore, "Zug_mm"), "9.004");
  type(in<QLineEdit>(*bore, "feld_mm"), "6.733");
  type(in<QLineEdit>(*bore, "zug_anz"), "4");  // over widths that were never typed: nothing to say
  // The note stays hidden because the count 4 only replaced values the user had never typed.
  EXPECT_FALSE(note->isVisible());
  type(in<QLineEdit>(*bore, "zbr"), "12");
  type(in<QLineEdit>(*bore, "zug_anz"), "3");
  // The count's rule replaced the typed 12 with 7.371 and set fbr to 0, and the note below names
  // both radii.
  EXPECT_EQ(in<QLineEdit>(*bore, "zbr")->text(), "7.371");
  EXPECT_EQ(in<QLineEdit>(*bore, "fbr")->text(), "0");
  ASSERT_TRUE(note->isVisible());
  EXPECT_EQ(note->text().toStdString(),
            state.texts.message(1301) + "\nRadius R of the land arcs, Radius r of the groove arcs\n" +
                state.texts.message(1302));
  EXPECT_EQ(cut_texts(editor), kNothingCut);
  screenshot(editor, "bore_section_widths_reset");

  in<QPushButton>(*bore, "calcul")->click();
  ASSERT_EQ(notifier.messages.size(), 1u);
  // Calculate refuses the zero radius with one message whose second line names the fbr box, and it
  // moves the focus there.
  EXPECT_EQ(notifier.messages[0].text, state.texts.message(1300) + "\nRadius r of the groove arcs");
  EXPECT_EQ(editor.focusWidget(), in<QLineEdit>(*bore, "fbr"));
  type(in<QLineEdit>(*bore, "fbr"), "1.623");
  EXPECT_FALSE(note->isVisible());
  // Typing fbr recomputes zbr; 11.999 instead of the 12 typed earlier fixes the rounding of that
  // recomputation.
  EXPECT_EQ(in<QLineEdit>(*bore, "zbr")->text(), "11.999");
}

// A screen reader chooses an option without a click: the profile's boxes and
// the case's dimensions follow the options' state all the same.
TEST_F(CaseAndBoreCalculatorsTest, ProfileAndCaseBodyFollowTheirOptionsState) {
  expect_modal("Form11");
  CartridgeEditorWindow editor(state, notifier, QApplication::font());
  editor.show();
  BoreSectionWidget* bore = editor.bore_section();
  editor.bore_section_button()->click();
  toggle_as_screen_reader(in<QRadioButton>(*bore, "profil11"));
  EXPECT_EQ(in<QLabel>(*bore, "Bezeichnung1")->text(), "Radius R of the land arcs");
  // Cancel closes the bore panel before the case volume part of this test starts.
  editor.cancel_button()->click();

  state.load_extras.case_shape = example_case_outline();
  expect_modal("Form12");
  CaseVolumeDialog d(state, notifier, 2.0, QApplication::font());
  d.show();
  ASSERT_TRUE(in<QLineEdit>(d, "L1")->isVisible());
  // Choosing body2 without a click must still hide the shoulder length and the neck angle.
  toggle_as_screen_reader(in<QRadioButton>(d, "body2"));  // a cylinder has no shoulder
  EXPECT_FALSE(in<QLineEdit>(d, "L1")->isVisible());
  EXPECT_FALSE(in<QLabel>(d, "neckang")->isVisible());
}

TEST_F(CaseAndBoreCalculatorsTest, CaseVolumeExampleComputedAndHandedToTheEditor) {
  state.load_extras.case_shape = example_case_outline();
  state.engine.units.imperial_units = true;
  expect_modal("Form11");
  CartridgeEditorWindow editor(state, notifier, QApplication::font());
  editor.show();
  ASSERT_TRUE(editor.case_volume_button()->isEnabled());
  in_case_volume([&] { editor.case_volume_button()->click(); }, [&](CaseVolumeDialog& d) {
    EXPECT_EQ(in<QLineEdit>(d, "L1")->text(), "1.550");
    EXPECT_EQ(in<QLineEdit>(d, "L3")->text(), "2.000");
    // The dialog opens in inches because imperial_units is set in this test.
    EXPECT_EQ(in<QLineEdit>(d, "mssgm")->text(), "12.00");
    // As in the bore panel, the hand-over button appears only after Calculate.
    EXPECT_FALSE(in<QPushButton>(d, "ok")->isVisible());
    in<QPushButton>(d, "calculate")->click();
    EXPECT_EQ(in<QLineEdit>(d, "volum_ml")->text(), "3.560");
    EXPECT_EQ(in<QLineEdit>(d, "volum_h2o")->text(), "54.825");
    EXPECT_EQ(in<QLineEdit>(d, "ezebert")->text(), "0.5");
    EXPECT_EQ(in<QLabel>(d, "neckang")->text(), "alpha = 15.4 \u00b0");
    EXPECT_TRUE(in<QLabel>(d, "neckang")->isVisible());
    screenshot(d, "case_volume_bottleneck");
    // Every input of the capacity makes the result stale.
    type(in<QLineEdit>(d, "L3"), "2.1");
    EXPECT_FALSE(in<QPushButton>(d, "ok")->isVisible());
    type(in<QLineEdit>(d, "L3"), "2.05");
    in<QPushButton>(d, "calculate")->click();
    ASSERT_TRUE(in<QPushButton>(d, "ok")->isVisible());
    in<QPushButton>(d, "ok")->click();
  });
  EXPECT_TRUE(notifier.messages.empty());
  // The capacity of the 2.05 long case, 55.971, is larger than the 54.825 calculated for the 2.000
  // long case.
  EXPECT_EQ(editor.box(Box::hvolgn)->text(), "55.971");
  EXPECT_NEAR(editor.values().case_capacity_grains, 55.971, 1e-9);
  EXPECT_NEAR(editor.outline_case_length_in(), 2.05, 1e-9);
  // The shoulder length from the outline, 1.550, reaches the case shape unchanged in the state.
  EXPECT_NEAR(state.load_extras.case_shape.case_length_to_shoulder_in, 1.55, 1e-9);
}

TEST_F(CaseAndBoreCalculatorsTest, CaseVolumeCancelKeepsNoTypedMassAndTheUnitSwitchConverts) {
  state.load_extras.case_shape = example_case_outline();
  expect_modal("Form12");
  CaseVolumeDialog d(state, notifier, 2.0, QApplication::font());
  d.show();
  // The same outline as in the imperial test, 1.550 in × 25.4 = 39.37 mm, shown in millimetres by
  // default.
  EXPECT_EQ(in<QLineEdit>(d, "L1")->text(), "39.37");  // millimetres
  type(in<QLineEdit>(d, "L1"), "40");
  type(in<QLineEdit>(d, "mssgn"), "200");
  // Typing 200 in mssgn updates mssgm to 12.96; 200 × 0.0648 ≈ 12.96.
  EXPECT_EQ(in<QLineEdit>(d, "mssgm")->text(), "12.96");
  in<QPushButton>(d, "mass_mm")->click();
  EXPECT_EQ(in<QLineEdit>(d, "L1")->text(), "1.575");  // 40 mm in inches
  EXPECT_EQ(in<QPushButton>(d, "mass_mm")->text(), "Dimensions: in.");
  // Rejecting the dialog must drop both the typed L1 and the typed mass, so the stored outline
  // equals the example.
  d.reject();
  EXPECT_EQ(state.load_extras.case_shape, example_case_outline());
}

TEST_F(CaseAndBoreCalculatorsTest, CaseSketchesShowTheirBodiesAndBoxes) {
  state.load_extras.case_shape = example_case_outline();
  // Without a shoulder the dialog shows no L1 and no neck angle but does show H2.
  state.load_extras.case_shape.case_shape_code = 18;  // rimmed cylinder
  expect_modal("Form12");
  CaseVolumeDialog d(state, notifier, 2.0, QApplication::font());
  d.show();
  EXPECT_FALSE(in<QLineEdit>(d, "L1")->isVisible());
  EXPECT_FALSE(in<QLabel>(d, "neckang")->isVisible());
  EXPECT_TRUE(in<QLineEdit>(d, "H2")->isVisible());
  screenshot(d, "case_volume_cylinder");
  const QImage cylinder = render(layout_case_sketch(CaseHead::rimmed, CaseBody::cylinder, false, "Cylinder"), 900);
  const QImage bottleneck = render(layout_case_sketch(CaseHead::belted, CaseBody::bottleneck, false, "Bottleneck"), 900);
  save_picture(cylinder, "case_sketch_cylinder");
  save_picture(bottleneck, "case_sketch_bottleneck");
  for (const QImage* image : {&cylinder, &bottleneck}) {
    // More than 1000 black pixels means that an outline was drawn at all, not only its labels.
    EXPECT_GT(count_in(*image, image->rect(), is_black), 1000);
    // The case's outline crosses the axis at the head (x = 1200 twips) in black.
    const int head_x = static_cast<int>(1200 * image->width() / kCaseSketchWidth);
    const int axis_y = static_cast<int>(1450 * image->width() / kCaseSketchWidth);
    // A 5 × 5 square centred on the point allows for anti-aliasing and rounding of the scaled
    // position.
    EXPECT_GT(count_in(*image, QRect(head_x - 2, axis_y - 2, 5, 5), is_black), 0);
  }
  // The bottleneck's shoulder, absent from the cylinder: the neck starts at x = 4300.
  const int neck_x = static_cast<int>(4300 * 900 / kCaseSketchWidth);
  const int neck_y = static_cast<int>(1450 * 900 / kCaseSketchWidth);
  EXPECT_GT(count_in(bottleneck, QRect(neck_x - 2, neck_y - 2, 5, 5), is_black), 0);
  EXPECT_EQ(count_in(cylinder, QRect(neck_x - 2, neck_y - 2, 5, 5), is_black), 0);
}

// The lowest bottom of the shown controls left of `split` and right of it.
std::pair<int, int> column_bottoms(QWidget& window, int split) {
  // Both bottoms start at 0, so a column with no shown control reports 0 and fails the checks that
  // follow.
  int left = 0, right = 0;
  for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isVisible()) continue;
    // A control belongs to the left column when its centre lies left of `split`; a centre exactly
    // on `split` counts as right.
    int& bottom = w->geometry().center().x() < split ? left : right;
    bottom = std::max(bottom, w->geometry().bottom());
  }
  return {left, right};
}

// In every language the window is filled down to its buttons on both sides,
// and Calculate, which shows the hand-over button, keeps its size.
TEST_F(CaseAndBoreCalculatorsTest, CaseVolumeWindowLeavesNoEmptyColumnAndKeepsItsSize) {
  state.load_extras.case_shape = example_case_outline();
  for (const char* language : {"english", "german", "french", "russian"}) {
    SCOPED_TRACE(language);
    load_language_file(std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_" + language + ".lan");
    expect_modal("Form12");
    CaseVolumeDialog d(state, notifier, 2.0, QApplication::font());
    d.show();
    // Processing events lets the layout settle before the size and the geometries are read.
    QApplication::processEvents();
    const QSize before = d.size();
    const QWidget* sketch = in<QWidget>(d, "bild1");
    // The right edge of the sketch divides the two columns.
    const auto [left, right] = column_bottoms(d, sketch->geometry().right());
    // Each column must reach four fifths of the height: in a 500 pixel high window, a control's
    // bottom must reach at least row 400.
    EXPECT_GE(left, d.height() * 4 / 5);
    EXPECT_GE(right, d.height() * 4 / 5);
    in<QPushButton>(d, "calculate")->click();
    QApplication::processEvents();
    ASSERT_TRUE(in<QPushButton>(d, "ok")->isVisible());
    // Showing the hand-over button must not resize the window.
    EXPECT_EQ(d.size(), before);
    EXPECT_EQ(cut_texts(d), kNothingCut);
  }
}

TEST_F(CaseAndBoreCalculatorsTest, EveryLanguageGivesTheShownButtonsDistinctAccessKeys) {
  state.load_extras.case_shape = example_case_outline();
  for (const char* language : {"english", "german", "french", "russian"}) {
    SCOPED_TRACE(language);
    load_language_file(std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_" + language + ".lan");
    expect_modal("Form11");
    CartridgeEditorWindow editor(state, notifier, QApplication::font());
    editor.show();
    // The keys are checked once the hand-over button is shown, because it adds one more key to the
    // dialog.
    in_case_volume([&] { editor.case_volume_button()->click(); }, [&](CaseVolumeDialog& d) {
      in<QPushButton>(d, "calculate")->click();
      ASSERT_TRUE(in<QPushButton>(d, "ok")->isVisible());
      EXPECT_EQ(repeated_access_keys(d), QStringList());
    });
    // The editor is checked after the dialog has closed, with its record view shown.
    EXPECT_EQ(repeated_access_keys(editor), QStringList());
    editor.bore_section_button()->click();
    BoreSectionWidget* bore = editor.bore_section();
    type(in<QLineEdit>(*bore, "feld_mm"), "7.62");
    // These are the inputs of the first test, so Calculate succeeds and the okarea button appears,
    // adding its key to the editor's shown buttons.
    type(in<QLineEdit>(*bore, "zbr"), "3");
    in<QPushButton>(*bore, "calcul")->click();
    ASSERT_TRUE(in<QPushButton>(*bore, "okarea")->isVisible());
    EXPECT_EQ(repeated_access_keys(editor), QStringList());
  }
}

}  // namespace
}  // namespace dravenhol::test
