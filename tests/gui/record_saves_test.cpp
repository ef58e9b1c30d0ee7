// The record editors' saves (weapon, cartridge record, bullet record) take
// nothing their window marks as wrong: a box that holds no number or a number
// outside its limits is named in the refusal, gets the focus, and the data
// file stays as it was.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/text_helpers.h"
#include "components/record_lists.h"
#include "editors/cartridge_editor_window.h"
#include "engine/view_modes.h"
#include "input/bullet_shape_dialog.h"
#include "input/weapon_dialog.h"
#include "sample_program_fixture.h"
#include "typing.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The weapon file is the fixture's copy; the cartridge and bullet files are
// copied here, so that a save that should have been refused writes no shipped file.
class RecordSavesTest : public SampleProgramFixture {
 protected:
  RecordSavesTest() : SampleProgramFixture("dravenhol-record-saves-", ComponentKind::gun) {}

  void SetUp() override {
    SampleProgramFixture::SetUp();
    const std::string source = DRAVENHOL_SOURCE_DIR;
    for (const auto& [kind, sample] : {std::pair{ComponentKind::cartridge, "/data/calibers/dravnfw."},
                                       std::pair{ComponentKind::bullet, "/data/bullets/dravnfw."}}) {
      const std::string extension(component_kind_info(kind).extension);
      fs::copy_file(source + sample + extension, folder / ("copy." + extension), fs::copy_options::overwrite_existing);
      stem_of(state.files, kind) = (folder / "copy.").string();
    }
  }

  std::string data_file(ComponentKind kind) {
    return stem_of(state.files, kind) + std::string(component_kind_info(kind).extension);
  }

  template <class D>
  D& shown(std::unique_ptr<D> dialog) {
    dialog->show();
    dialog->activateWindow();
    QApplication::processEvents();
    D& d = *dialog;
    open_dialog_ = std::move(dialog);
    return d;
  }

  // The window of the kind's records, shown as the main window shows it.
  QDialog& open(ComponentKind kind, BulletShapeMode bullet_mode = BulletShapeMode::full) {
    switch (kind) {
      case ComponentKind::gun:
        expect_modal("FormGun");
        return shown(std::make_unique<WeaponDialog>(state, notifier, QApplication::font()));
      case ComponentKind::cartridge:
        expect_modal("Form11");
        return shown(std::make_unique<CartridgeEditorWindow>(state, notifier, QApplication::font()));
      default:
        expect_modal("FormTail");
        return shown(std::make_unique<BulletShapeDialog>(state, notifier, bullet_mode, QApplication::font()));
    }
  }

  void close() {
    if (open_dialog_) open_dialog_->hide();
    open_dialog_.reset();
  }

  std::unique_ptr<QDialog> open_dialog_;
};

// The numeric boxes a window draws red, by name, in name order.
std::vector<std::string> red_boxes(const QDialog& d) {
  std::vector<std::string> red;
  for (const NumericBox* b : d.findChildren<NumericBox*>()) {
    if (b->isVisible() && b->text_color() == kRed) red.push_back(b->objectName().toStdString());
  }
  std::sort(red.begin(), red.end());
  return red;
}

// What a case does in its window before Save, as the user does it: a record
// name given, then typing (or a text as a stored record leaves it).
using Edit = std::function<void(QDialog&)>;

Edit weapon_typed(WeaponBox which, const char* typed) {
  return [which, typed](QDialog& d) {
    auto& w = static_cast<WeaponDialog&>(d);
    w.weapon_combo()->setEditText(QStringLiteral("Test rifle 30 in"));
    type(w.box(which), QString::fromLatin1(typed));
  };
}

Edit cartridge_typed(CartridgeEditorBox which, const char* typed, bool as_stored = false) {
  return [which, typed, as_stored](QDialog& d) {
    auto& e = static_cast<CartridgeEditorWindow&>(d);
    e.name_box()->setEditText(QStringLiteral(".308 Test load"));
    // A box's text as a stored record can leave it: the key filter never saw it.
    if (as_stored) {
      e.box(which)->setText(QString::fromLatin1(typed));
    } else {
      type(e.box(which), QString::fromLatin1(typed));
    }
  };
}

Edit bullet_edited(std::function<void(BulletShapeDialog&)> edit) {
  return [edit](QDialog& d) {
    auto& b = static_cast<BulletShapeDialog&>(d);
    b.name_combo()->setEditText(QStringLiteral("Test bullet 200"));
    edit(b);
  };
}

QPushButton* save_button(const QDialog& d, ComponentKind kind) {
  const char* name = kind == ComponentKind::gun ? "F6save" : kind == ComponentKind::cartridge ? "adnew" : "additm";
  return d.findChild<QPushButton*>(QString::fromLatin1(name));
}

TEST_F(RecordSavesTest, ASaveRefusesABoxWithoutANumberOrOutsideItsLimitsAndWritesNothing) {
  const auto typed_into = [](const char* box, const char* typed) {
    return [box, typed](BulletShapeDialog& b) { type(b.box(QString::fromLatin1(box)), QString::fromLatin1(typed)); };
  };

  struct Case {
    const char* what;
    ComponentKind kind;
    Edit edit;
    const char* focus;
    std::string named;   // the message's first line: the box's caption and what it holds
    std::string limits;  // the message's last lines, as the yellow box shows them
  };
  const Case cases[] = {
      {"weapon: barrel of 999 in", ComponentKind::gun, weapon_typed(WeaponBox::Llenz, "999"), "Llenz",
       "Barrel length: 999 in", "Max: 400.0\r\nMin: 0.4"},
      {"weapon: mass of 0", ComponentKind::gun, weapon_typed(WeaponBox::gun_weight_kg, "0"), "gun_weight_kg",
       "Weapon mass: 0 kg", "Max: 99998.0\r\nMin: 0.01"},
      {"weapon: barrel of no number", ComponentKind::gun, weapon_typed(WeaponBox::Llenm, "-"), "Llenm",
       "Barrel length: -", "Max: 10160.0\r\nMin: 10.16"},
      {"cartridge: overall length of 99999 in", ComponentKind::cartridge,
       cartridge_typed(CartridgeEditorBox::l6in, "99999"), "l6in", "Overall length: 99999 in.", "Max: 40.000\r\nMin: 0.040"},
      {"cartridge: 999999 bar", ComponentKind::cartridge, cartridge_typed(CartridgeEditorBox::maxdruck0, "999999"),
       "maxdruck0", "Maximum pressure and measuring method: 999999 bar", "Max: 15000.0\r\nMin: 0.0"},
      {"cartridge: Sebert factor abc", ComponentKind::cartridge,
       cartridge_typed(CartridgeEditorBox::sebert, "abc", true), "sebert", "Sebert factor: abc", "Max: 2.0\r\nMin: 0.0"},
      {"bullet: mass of no number", ComponentKind::bullet, bullet_edited(typed_into("ggrain", ".")), "ggrain",
       "Bullet mass: .", "Max: 1543230.0\r\nMin: 1.0"},
      {"bullet: length of 99 in", ComponentKind::bullet, bullet_edited(typed_into("gelenz", "99")), "gelenz",
       "Bullet length: 99 Inches", "Max: 40.000\r\nMin: 0.060"},
      {"bullet: tail cone wider than the bullet", ComponentKind::bullet,
       bullet_edited([](BulletShapeDialog& b) {
         b.tail_button(0)->click();  // boat tail
         type(b.box(QStringLiteral("gdiaz")), QStringLiteral("0.308"));
         type(b.box(QStringLiteral("cone_diam")), QStringLiteral("6.6"));
         type(b.box(QStringLiteral("cone_lenmm")), QStringLiteral("2.49"));
         type(b.box(QStringLiteral("cone_dia_Dm")), QStringLiteral("8.5"));
       }),
       "cone_dia_Dm", "Largest diameter at the start: 8.5 mm", "Max: 7.84\r\nMin: 0.00"},
  };
  state.engine.beep_on = true;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string path = data_file(k.kind);
    const std::string before = bytes_of(path);
    QDialog* d = &open(k.kind);
    notifier.messages.clear();
    notifier.beeps = 0;
    k.edit(*d);
    save_button(*d, k.kind)->click();

    EXPECT_TRUE(bytes_of(path) == before) << "the data file was written";
    EXPECT_EQ(notifier.messages.size(), 1U);
    if (!notifier.messages.empty()) {
      const RecordedMessage& m = notifier.messages[0];
      EXPECT_EQ(m.title, "Dravenhol" + state.texts.error_title_suffix);
      EXPECT_EQ(m.icon, MessageIcon::Exclamation);
      EXPECT_EQ(m.text.substr(0, m.text.find('\n')), k.named) << m.text;
      EXPECT_EQ(m.text.substr(m.text.size() - std::min(m.text.size(), k.limits.size())), k.limits) << m.text;
    }
    EXPECT_GE(notifier.beeps, 1);
    const QWidget* focus = d->focusWidget();
    EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string(), k.focus);
    if (k.kind == ComponentKind::gun) screenshot(*d, std::string("weapon_save_refused_") + k.focus);
    close();
  }
}

// One rule for colour and refusal: after an edit the window draws red exactly
// the box the save then names (the one typed into, in inches or mm, and its
// twin beside it), or no box, and then the save writes the record. An emptied
// box is red even where 0 lies within its limits. A pair takes one range, so
// a value that would show below its twin's limits is refused in the box typed
// into.
TEST_F(RecordSavesTest, TheWindowDrawsRedExactlyWhatTheSaveRefuses) {
  const auto cartridge = [](CartridgeEditorBox which, const char* typed) { return cartridge_typed(which, typed); };
  // Typed in this order into the boxes of the bullet window; tail type 0 is a
  // boat tail, 2 a flat base.
  const auto bullet = [](int tail, std::vector<std::pair<const char*, const char*>> typing) {
    return bullet_edited([tail, typing](BulletShapeDialog& b) {
      b.tail_button(tail)->click();
      for (const auto& [box, typed] : typing) type(b.box(QString::fromLatin1(box)), QString::fromLatin1(typed));
    });
  };
  // A boat tail on a bullet of .308 in (7.8232 mm) with its large diameter as typed.
  const auto boat_tail = [&bullet](const char* large_mm) {
    return bullet(0, {{"gdiaz", "0.308"}, {"cone_diam", "6.6"}, {"cone_lenmm", "2.49"}, {"cone_dia_Dm", large_mm}});
  };

  struct Case {
    const char* what;
    ComponentKind kind;
    Edit edit;
    std::vector<std::string> red;  // before the save
    const char* refused;           // the box the refusal names and focuses; "" = the record is written
    std::string named;             // the refusal's first line
  };
  const Case cases[] = {
      // Emptied boxes whose limits hold 0.
      {"Sebert factor emptied", ComponentKind::cartridge, cartridge(CartridgeEditorBox::sebert, ""), {"sebert"},
       "sebert", "Sebert factor:"},
      {"maximum pressure emptied", ComponentKind::cartridge, cartridge(CartridgeEditorBox::maxdruck0, ""),
       {"maxdruck0", "maxdruck1"}, "maxdruck0", "Maximum pressure and measuring method:"},
      {"small cone diameter emptied", ComponentKind::bullet, bullet(0, {{"cone_diam", ""}}),
       {"cone_diam", "cone_diin"}, "cone_diam", "Smallest diameter at the end:"},
      {"start pressure emptied", ComponentKind::bullet, bullet(2, {{"start_p", ""}}), {"start_p"}, "start_p",
       "Shot-start pressure:"},
      // An emptied bore cross-section: the save's estimate fills it, and the one save writes.
      {"bore cross-section emptied", ComponentKind::cartridge, cartridge(CartridgeEditorBox::efqmm, ""),
       {"efqin", "efqmm"}, "", ""},
      // Below what the twin takes (0.06 in, 0.04 in, 1 grain), though a round figure in mm or g.
      {"bullet length of 1.2 mm", ComponentKind::bullet, bullet(2, {{"gelenm", "1.2"}}), {"gelenm", "gelenz"},
       "gelenm", "Bullet length: 1.2 mm"},
      {"bullet diameter of 1.0 mm", ComponentKind::bullet, bullet(2, {{"gdiam", "1.0"}}), {"gdiam", "gdiaz"},
       "gdiam", "Bullet diameter: 1.0 mm"},
      {"bullet mass of 0.06 g", ComponentKind::bullet, bullet(2, {{"ggram", "0.06"}}), {"ggrain", "ggram"}, "ggram",
       "Bullet mass: 0.06 Grams"},
      {"overall length of 1.0 mm", ComponentKind::cartridge, cartridge(CartridgeEditorBox::l6mm, "1.0"),
       {"l6in", "l6mm"}, "l6mm", "Overall length: 1.0 mm"},
      {"case length of 1.0 mm", ComponentKind::cartridge, cartridge(CartridgeEditorBox::hlenmm, "1.0"),
       {"hlenin", "hlenmm"}, "hlenmm", "Case length: 1.0 mm"},
      {"case capacity of 0.06 cm3", ComponentKind::cartridge, cartridge(CartridgeEditorBox::hvolgm, "0.06"),
       {"hvolgm", "hvolgn"}, "hvolgm", "Case capacity: 0.06 cm ³"},
      // Within both boxes' limits.
      {"bullet length of 1.53 mm", ComponentKind::bullet, bullet(2, {{"gelenm", "1.53"}}), {}, "", ""},
      {"case capacity of 0.065 cm3", ComponentKind::cartridge, cartridge(CartridgeEditorBox::hvolgm, "0.065"), {}, "",
       ""},
      // The cone as the tail's OK takes it: up to 0.02 mm above the bullet diameter.
      {"large cone diameter 0.01 mm above the bullet's", ComponentKind::bullet, boat_tail("7.833"), {}, "", ""},
      {"large cone diameter 0.03 mm above the bullet's", ComponentKind::bullet, boat_tail("7.853"),
       {"cone_dia_Din", "cone_dia_Dm"}, "cone_dia_Dm", "Largest diameter at the start: 7.853 mm"},
      // The refusal names the box typed into, with its own unit.
      {"barrel of 999 in", ComponentKind::gun, weapon_typed(WeaponBox::Llenz, "999"), {"Llenm", "Llenz"},
       "Llenz", "Barrel length: 999 in"},
      {"barrel of 25374.6 mm", ComponentKind::gun, weapon_typed(WeaponBox::Llenm, "25374.6"), {"Llenm", "Llenz"},
       "Llenm", "Barrel length: 25374.6 mm"},
      {"overall length of 2000 mm", ComponentKind::cartridge, cartridge(CartridgeEditorBox::l6mm, "2000"),
       {"l6in", "l6mm"}, "l6mm", "Overall length: 2000 mm"},
      {"bullet length of 9999 mm", ComponentKind::bullet, bullet(2, {{"gelenm", "9999"}}), {"gelenm", "gelenz"},
       "gelenm", "Bullet length: 9999 mm"},
  };
  state.engine.beep_on = true;
  // The bullet window edits the load's tail and diameter; each case starts from the same load.
  const CurrentLoad load = state.engine.load;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    state.engine.load = load;
    const std::string path = data_file(k.kind);
    const std::string before = bytes_of(path);
    QDialog& d = open(k.kind);
    k.edit(d);
    EXPECT_EQ(red_boxes(d), k.red);
    screenshot(d, std::string("drawn_before_save_") + k.what);
    notifier.messages.clear();
    save_button(d, k.kind)->click();

    std::vector<std::string> refusals;
    for (const RecordedMessage& m : notifier.messages) {
      if (m.title == "Dravenhol" + state.texts.error_title_suffix) refusals.push_back(m.text);
    }
    const QWidget* focus = d.focusWidget();
    if (std::string(k.refused).empty()) {
      EXPECT_TRUE(refusals.empty()) << refusals.front();
      EXPECT_FALSE(bytes_of(path) == before) << "the record was not written";
      EXPECT_EQ(red_boxes(d), std::vector<std::string>());
    } else {
      EXPECT_TRUE(bytes_of(path) == before) << "the data file was written";
      ASSERT_EQ(refusals.size(), 1U);
      EXPECT_EQ(refusals[0].substr(0, refusals[0].find('\n')), k.named) << refusals[0];
      EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string(), k.refused);
    }
    close();
  }
}

// The tail window's OK takes the cone the bullet save takes, up to 0.02 mm
// above the bullet diameter, and draws red the cone it refuses.
TEST_F(RecordSavesTest, TheTailOkTakesTheConeTheSaveTakes) {
  struct Case {
    const char* large_mm;
    bool taken;
    std::vector<std::string> red;
  };
  const Case cases[] = {{"7.833", true, {}}, {"7.853", false, {"cone_dia_Din", "cone_dia_Dm"}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.large_mm);
    CurrentLoad& l = state.engine.load;
    l.bullet_diameter_in = 0.308;  // 7.8232 mm
    l.bullet_tail_type = TailType::BoatTail;
    auto& b = static_cast<BulletShapeDialog&>(open(ComponentKind::bullet, BulletShapeMode::tail_only));
    type(b.box(QStringLiteral("cone_diam")), QStringLiteral("6.6"));
    type(b.box(QStringLiteral("cone_lenmm")), QStringLiteral("2.49"));
    type(b.box(QStringLiteral("cone_dia_Dm")), QString::fromLatin1(k.large_mm));
    EXPECT_EQ(red_boxes(b), k.red);
    notifier.messages.clear();
    b.button(QStringLiteral("konusok"))->click();
    EXPECT_EQ(b.result() == QDialog::Accepted, k.taken);
    EXPECT_EQ(notifier.messages.size(), k.taken ? 0U : 1U);
    close();
  }
}

// What a save takes comes back the same: a value typed at either end of a
// pair's limits, in either unit, as the limits box gives it, is saved; the
// record chosen again in the window opened anew shows no box outside its
// limits, and is saved again.
TEST_F(RecordSavesTest, AValueTypedAtALimitIsSavedAndChosenAgainWithinTheLimits) {
  using Setup = std::function<void(QDialog&)>;
  const auto typed = [](std::vector<std::pair<const char*, const char*>> typing) -> Setup {
    return [typing](QDialog& d) {
      for (const auto& [box, text] : typing) type(d.findChild<NumericBox*>(box), QString::fromLatin1(text));
    };
  };
  const Setup none = [](QDialog&) {};
  using Typing = std::vector<std::pair<const char*, const char*>>;
  // A boat tail on a bullet 1.2 in long, the bullet and its cone typed as given, then more.
  const auto boat_tail_on = [&typed](Typing bullet, Typing more) -> Setup {
    return [typed, bullet, more](QDialog& d) {
      static_cast<BulletShapeDialog&>(d).tail_button(0)->click();
      typed({{"gelenz", "1.2"}, {"cone_lenmm", "2.49"}})(d);
      typed(bullet)(d);
      typed(more)(d);
    };
  };
  // On a bullet of .308 in (7.8232 mm).
  const auto boat_tail = [&boat_tail_on](Typing more) {
    return boat_tail_on({{"gdiaz", "0.308"}, {"cone_diam", "6.6"}, {"cone_dia_Dm", "7.82"}}, std::move(more));
  };
  // On a bullet whose diameter is typed in mm, 5.70 mm: the record keeps it in
  // thousandths of an inch (.224 in, 5.6896 mm).
  const auto boat_tail_mm = [&boat_tail_on](Typing more) {
    return boat_tail_on({{"gdiam", "5.70"}, {"cone_diam", "4.6"}, {"cone_dia_Dm", "5.6"}}, std::move(more));
  };
  const Setup flat_base = [](QDialog& d) { static_cast<BulletShapeDialog&>(d).tail_button(2)->click(); };

  struct Pair {
    ComponentKind kind;
    const char* boxes[2];
    Setup setup_min;  // before a value at the lower limit is typed
    Setup setup_max;
    bool mpa = false;  // the metric pressure in MPa, else in bar
  };
  const Pair pairs[] = {
      {ComponentKind::cartridge, {"l6in", "l6mm"}, none, none},
      {ComponentKind::cartridge, {"hlenin", "hlenmm"}, none, none},
      {ComponentKind::cartridge, {"calin", "calmm"}, none, none},
      {ComponentKind::cartridge, {"efqmm", "efqin"}, none, none},
      {ComponentKind::cartridge, {"hvolgn", "hvolgm"}, none, none},
      {ComponentKind::cartridge, {"maxdruck0", "maxdruck1"}, none, none},
      {ComponentKind::cartridge, {"maxdruck0", "maxdruck1"}, none, none, true},
      {ComponentKind::bullet, {"gelenz", "gelenm"}, flat_base, flat_base},
      {ComponentKind::bullet, {"gdiaz", "gdiam"}, flat_base, flat_base},
      {ComponentKind::bullet, {"ggrain", "ggram"}, flat_base, flat_base},
      {ComponentKind::bullet, {"bicao", "bmetro"}, flat_base, flat_base},
      // The small diameter at most the large one; a cone without length is no cone.
      {ComponentKind::bullet, {"cone_diam", "cone_diin"}, boat_tail({}), boat_tail({{"cone_dia_Dm", "7.84"}})},
      {ComponentKind::bullet, {"cone_dia_Dm", "cone_dia_Din"}, boat_tail({{"cone_diam", "0"}}), boat_tail({})},
      {ComponentKind::bullet, {"cone_lenmm", "cone_lenin"}, nullptr, boat_tail({})},
      {ComponentKind::bullet, {"cone_dia_Dm", "cone_dia_Din"}, nullptr, boat_tail_mm({})},
      {ComponentKind::bullet, {"cone_diam", "cone_diin"}, nullptr, boat_tail_mm({{"cone_dia_Dm", "5.7"}})},
      {ComponentKind::gun, {"Llenz", "Llenm"}, none, none},
      {ComponentKind::gun, {"twLenin", "twlenmm"}, none, none},
      {ComponentKind::gun, {"vhinch", "vhmm"}, none, none},
      {ComponentKind::gun, {"gun_weight_kg", "gun_weight_lb"}, none, none},
  };

  const auto set_name = [](QDialog& d, ComponentKind kind, const QString& name) {
    if (kind == ComponentKind::gun) static_cast<WeaponDialog&>(d).weapon_combo()->setEditText(name);
    if (kind == ComponentKind::cartridge) static_cast<CartridgeEditorWindow&>(d).name_box()->setEditText(name);
    if (kind == ComponentKind::bullet) static_cast<BulletShapeDialog&>(d).name_combo()->setEditText(name);
  };
  // Saves under the name; the refusals it met.
  const auto save = [&](QDialog& d, ComponentKind kind, const QString& name) {
    set_name(d, kind, name);
    notifier.messages.clear();
    notifier.answers.clear();
    if (kind == ComponentKind::cartridge) {
      // A name whose calibre does not fit the groove calibre is kept: No to the question.
      std::string kept = name.toStdString();
      if (!check_name_matches_caliber(kept, static_cast<CartridgeEditorWindow&>(d).values().groove_diameter_in)) {
        notifier.answers.push_back(MessageAnswer::No);
      }
    }
    save_button(d, kind)->click();
    std::vector<std::string> refusals;
    for (const RecordedMessage& m : notifier.messages) {
      if (m.title == "Dravenhol" + state.texts.error_title_suffix) refusals.push_back(m.text);
    }
    return refusals;
  };
  const auto choose = [](QDialog& d, ComponentKind kind, const QString& name) {
    if (kind == ComponentKind::gun) {
      auto& w = static_cast<WeaponDialog&>(d);
      emit w.weapon_combo()->activated(w.weapon_combo()->findText(name));
    } else if (kind == ComponentKind::cartridge) {
      auto& e = static_cast<CartridgeEditorWindow&>(d);
      emit e.name_box()->activated(e.name_box()->findText(name));
    } else {
      auto& b = static_cast<BulletShapeDialog&>(d);
      b.choose_record(b.name_combo()->findText(name));
    }
  };

  // The window edits the load's tail and diameter; each case starts from the same load, with one coefficient.
  state.engine.load.bullet_bc_table = {{0.5, 0.0}};
  const CurrentLoad load = state.engine.load;
  int n = 0;
  // The limit as the limits box shows it (as_shown), or the limit itself.
  const auto typed_at_limit = [&](const Pair& p, const char* typed_box, bool maximum, bool as_shown) {
    state.engine.load = load;
    set_pressure_unit(state.engine.units, p.mpa);
    QDialog& d = open(p.kind);
    (maximum ? p.setup_max : p.setup_min)(d);
    NumericBox* box = d.findChild<NumericBox*>(typed_box);
    const float held = maximum ? box->range().max : box->range().min;
    // Nine digits give the single-precision limit itself back.
    const std::string limit =
        as_shown ? limit_text(held, box->shown_mask(), maximum) : trim_blanks(plain_number_text(held, 9));
    SCOPED_TRACE(std::string(typed_box) + " typed at its " + (maximum ? "maximum " : "minimum ") + limit +
                 (p.mpa ? " (MPa)" : ""));
    type(box, QString::fromStdString(limit));
    EXPECT_EQ(red_boxes(d), std::vector<std::string>());
    const QString first = QStringLiteral(".308 Limit case %1").arg(++n);
    const std::vector<std::string> refused = save(d, p.kind, first);
    EXPECT_TRUE(refused.empty()) << refused.front();
    close();

    state.engine.load = load;
    QDialog& again = open(p.kind);
    choose(again, p.kind, first);
    EXPECT_EQ(red_boxes(again), std::vector<std::string>());
    const QString second = first + QStringLiteral(" again");
    const std::vector<std::string> refused_again = save(again, p.kind, second);
    EXPECT_TRUE(refused_again.empty()) << refused_again.front();
    EXPECT_NE(bytes_of(data_file(p.kind)).find(second.toStdString()), std::string::npos);
    close();
  };
  for (const Pair& p : pairs) {
    for (const char* typed_box : p.boxes) {
      for (const bool maximum : {false, true}) {
        if (!(maximum ? p.setup_max : p.setup_min)) continue;
        for (const bool as_shown : {true, false}) typed_at_limit(p, typed_box, maximum, as_shown);
      }
    }
  }
}

}  // namespace
}  // namespace dravenhol::test
