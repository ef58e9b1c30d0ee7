/*
 * Checks read_design_data and import_design_data, which take a cartridge and a bullet from a
 * design file into the current load. The fixture starts from the starting load, adds a picture
 * file and a primer, clears the notifier and keeps a copy of the load in `before`. Each test
 * writes a file into a temporary folder and reads it back through a LoadFileContext built over the
 * fixture's members. The tests cover the fields taken and those left alone, the German and English
 * sections, the values that absent or malformed keys turn into, how non-design files are refused,
 * and what the import and the check that follows it change.
 */
#include "components/design_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../base/temp_folder.h"
#include "base/ini.h"
#include "components/data_files.h"
#include "components/default_state.h"
#include "components/load_file.h"
#include "engine/calculation.h"
#include "engine/engine_state.h"
#include "extreme_numbers.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::TaggedTexts;

// A design of a .308 Winchester with a 150 gr bullet, written by the design
// program with its German section name; the comment keeps its "¬".
constexpr const char* kDesign =
    "[startup]\r\ncommen=Design 3\xC2\xACshort neck\r\nlabfil=ignored\r\n"
    "[abmessungen]\r\npattyp=.308 Winchester (design)\r\nlaflen= 22\r\npatlan= 2.8\r\nhullen= 2.015\r\n"
    "kalzug= .308\r\nvolful= 56\r\nwirkqu= 47.5\r\nwirktr= -1\r\nmaxzul= 415\r\n"
    "pmetho=Piezo CIP, measured at the case mouth\r\n"
    "l1_in= 1.56\r\nl2_in= 1.75\r\nShape= 3\r\nZZ_no= 4\r\nPolyg= 1\r\n"
    "mulbc1= .42\r\ntrvel1= 2200\r\nmulbc2= .40\r\ntrvel2= 1800\r\nmulbc3= 0\r\nmulbc4= .3\r\n"
    "bultyp=.308 , 150 , Spitzer\r\nbulgew= 150\r\nbullen= 1.1\r\nconlen= 3.1\r\ncondia= 6.4\r\ncondid= 7.8\r\n"
    "ausinn= 2\r\nbuldia= .3085\r\nsdepth= .9\r\nbrennr= 1\r\ngesweg= 1\r\nsebert= .9\r\n"
    "[chargedata]\r\npulver=Other powder\r\npowwht= 10\r\n";

// Returns false as soon as any listed number or any coefficient or velocity limit in the
// coefficient table is NaN or infinite, and true when every one is finite.
bool all_finite(const CurrentLoad& l) {
  const double values[] = {l.case_capacity_grains, l.case_length_in, l.groove_diameter_in, l.bore_area_mm2,
                           l.max_permitted_pressure_mpa, l.cartridge_length_in, l.barrel_length_in,
                           l.bullet_mass_grains, l.bullet_length_in, l.bullet_diameter_in, l.tail_cone_length_mm,
                           l.tail_cone_small_diameter_mm, l.tail_cone_large_diameter_mm, l.bullet_bc_icao};
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  for (const BallisticCoefficientRow& row : l.bullet_bc_table) {
    if (!std::isfinite(row.coefficient) || !std::isfinite(row.velocity_limit_fps)) return false;
  }
  return true;
}

class DesignImport : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The base folder ends in "/" and the settings file lies in the temporary folder, so an import
    // that makes its file current writes the setting where the test can read it back.
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    set_starting_load(state, notifier);
    // A picture file and a primer that the starting load does not set, so the tests can see the
    // import clear the one and keep the other.
    state.load.cartridge_picture_file = "/pictures/300wm.jpg";
    state.load.additional.primer_name = "LR Magnum";
    // Cleared after set_starting_load, so the notifier records only what the import itself sends.
    notifier = RecordingNotifier{};
    before = state.load;
  }

  // A new context on each call, pointing at the fixture's members, so the fields the import
  // changes can be read straight from the fixture afterwards.
  LoadFileContext context() { return LoadFileContext{state, extras, files, notifier, texts, {}, ""}; }

  // Writes the text to a file of the given name in the temporary folder and returns whether
  // read_design_data accepted it.
  bool read(const std::string& text, const char* name = "design.tfm") {
    put(at(name), text);
    LoadFileContext c = context();
    return read_design_data(at(name), c);
  }

  EngineState state;
  LoadFileExtras extras;
  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts;
  CurrentLoad before;
};

TEST_F(DesignImport, TakesTheCartridgeAndBulletFromTheGermanSection) {
  ASSERT_TRUE(read(kDesign));
  const CurrentLoad& l = state.load;
  EXPECT_EQ(l.cartridge_name, ".308 Winchester (design)");
  EXPECT_EQ(l.barrel_length_in, 22.0);
  EXPECT_EQ(l.cartridge_length_in, 2.8);
  EXPECT_EQ(l.case_length_in, 2.015);
  EXPECT_EQ(l.groove_diameter_in, 0.308);
  EXPECT_EQ(l.case_capacity_grains, 56.0);
  EXPECT_EQ(l.bore_area_mm2, 47.5);
  // The file carries wirktr= -1 next to the bore area, and the area comes out marked as estimated.
  EXPECT_TRUE(l.bore_area_estimated);
  EXPECT_EQ(l.max_permitted_pressure_mpa, 415.0);
  // The target peak pressure follows from the new limit: 0.875 × 415 = 363.125 MPa.
  EXPECT_DOUBLE_EQ(state.powder_table.target_peak_pressure_mpa, 0.875 * 415.0);
  EXPECT_EQ(l.bullet_name, ".308 , 150 , Spitzer");
  EXPECT_EQ(l.bullet_mass_grains, 150.0);
  EXPECT_EQ(l.bullet_length_in, 1.1);
  EXPECT_EQ(l.tail_cone_length_mm, 3.1);
  EXPECT_EQ(l.tail_cone_small_diameter_mm, 6.4);
  EXPECT_EQ(l.tail_cone_large_diameter_mm, 7.8);
  EXPECT_EQ(l.bullet_tail_type, TailType::BoatTail);
  EXPECT_TRUE(l.tail_checked);
  EXPECT_EQ(l.bullet_diameter_in, 0.3085);
  // The rows stop at the first coefficient that is not positive; the last limit is 0.
  ASSERT_EQ(l.bullet_bc_table.size(), 2u);
  EXPECT_EQ(l.bullet_bc_table[0].coefficient, 0.42);
  EXPECT_EQ(l.bullet_bc_table[0].velocity_limit_fps, 2200.0);
  EXPECT_EQ(l.bullet_bc_table[1].coefficient, 0.40);
  EXPECT_EQ(l.bullet_bc_table[1].velocity_limit_fps, 0.0);
  // There is no c1icao key in the file, and the ICAO value matches the first row's .42.
  EXPECT_FLOAT_EQ(l.bullet_bc_icao, 0.42f);
  EXPECT_EQ(extras.case_shape.case_length_to_shoulder_in, 1.56);
  EXPECT_EQ(extras.case_shape.case_shape_code, 3);
  EXPECT_EQ(extras.bore_profile.bore_groove_count, 4);
  EXPECT_EQ(extras.bore_profile.bore_profile_type, 1);
  // Taken as stored: the design program's "¬" stays.
  EXPECT_EQ(l.load_comment, "Design 3\xC2\xACshort neck");

  EXPECT_EQ(notifier.text_of("HVolDat"), ".308 Winchester (design)");
  EXPECT_EQ(notifier.text_of("Bnam"), ".308 , 150 , Spitzer");
  // The groove box shows 0.308 in × 25.4 = 7.8232 mm, rounded to "7.82".
  EXPECT_EQ(notifier.text_of("Zkalm"), "7.82");
  EXPECT_EQ(notifier.text_of("Plenz"), "2.800");
  // The bullet diameter 0.3085 is shown to three decimals as "0.309".
  EXPECT_EQ(notifier.text_of("buldinch"), "0.309");
  EXPECT_EQ(notifier.text_of("zul_P(1)"), "60191");  // 415 MPa = 60190.9 psi
  EXPECT_FALSE(state.filling_controls);
}

TEST_F(DesignImport, LeavesPowderChargeSeatingDepthAndLoadDataAlone) {
  ASSERT_TRUE(read(kDesign));
  const CurrentLoad& l = state.load;
  // The file's [chargedata] section names "Other powder" and powwht= 10, yet neither the powder
  // nor the charge changes.
  EXPECT_EQ(l.powder_name, before.powder_name);
  EXPECT_EQ(l.charge_mass_grains, before.charge_mass_grains);
  EXPECT_EQ(l.start_pressure_pa, before.start_pressure_pa);
  EXPECT_EQ(l.seating_depth_in, before.seating_depth_in);
  EXPECT_EQ(l.sebert_factor, before.sebert_factor);
  EXPECT_EQ(l.effective_case_capacity_grains, before.effective_case_capacity_grains);
  EXPECT_EQ(l.bullet_travel_mm, before.bullet_travel_mm);
  EXPECT_EQ(l.additional.primer_name, "LR Magnum");
  // The import is no load file and starts no calculation by itself.
  EXPECT_TRUE(notifier.results_flags.empty());
}

// Read as code fills, the design marks no box; the rule of every road makes
// the results of the load before it stale.
TEST_F(DesignImport, MakesTheResultsOfTheLoadBeforeItStale) {
  // Runs a full check first, so valid results exist for the import to mark stale.
  RunServices services;
  ASSERT_TRUE(check_and_calculate(state, notifier, services, texts));
  ASSERT_TRUE(state.results_valid);
  // Cleared so that the results flag the import sends is the only one recorded.
  notifier = RecordingNotifier{};
  ASSERT_TRUE(read(kDesign));
  EXPECT_FALSE(state.results_valid);
  // Exactly one results notice is sent, and it marks the results as not valid.
  EXPECT_EQ(notifier.results_flags, std::vector<bool>{false});
}

TEST_F(DesignImport, TheEnglishSectionWinsKeyByKey) {
  // Appends an English [metrics] section whose kalzug differs from the German one and whose bultyp
  // is empty.
  const std::string text = std::string(kDesign) + "[metrics]\r\nkalzug= .284\r\nbultyp=\r\n";
  ASSERT_TRUE(read(text));
  EXPECT_EQ(state.load.groove_diameter_in, 0.284);
  // An empty English value counts as missing: the German one is taken.
  EXPECT_EQ(state.load.bullet_name, ".308 , 150 , Spitzer");
}

TEST_F(DesignImport, MissingKeysGiveTheirStandIns) {
  // A file whose only key is an English hullen is accepted, and every other field takes the value
  // a missing key gives.
  ASSERT_TRUE(read("[metrics]\r\nhullen= 2\r\n"));
  const CurrentLoad& l = state.load;
  EXPECT_EQ(l.cartridge_name, "");
  EXPECT_EQ(l.bullet_name, "???????");
  EXPECT_EQ(notifier.text_of("Bnam"), "???????");
  EXPECT_EQ(l.bullet_diameter_in, 0.0);  // not the groove diameter, as a load file would give
  EXPECT_EQ(l.max_permitted_pressure_mpa, 0.0);
  // Without a pressure limit, both the MPa and the psi boxes show " ?" and not a converted zero.
  EXPECT_EQ(notifier.text_of("zul_P(0)"), " ?");
  EXPECT_EQ(notifier.text_of("zul_P(1)"), " ?");
  EXPECT_EQ(notifier.text_of("method"), " ?");
  EXPECT_EQ(l.pressure_method, "?");
  ASSERT_EQ(l.bullet_bc_table.size(), 1u);
  // With no coefficient in the file, the table keeps one row and the ICAO value is 4.5.
  EXPECT_FLOAT_EQ(l.bullet_bc_icao, 4.5f);
  EXPECT_EQ(l.load_comment, "");
  EXPECT_FALSE(l.tail_checked);
}

TEST_F(DesignImport, APressureMethodIsCutToTheTwentyFourCharactersOfItsBox) {
  ASSERT_TRUE(read(kDesign));
  // The key holds "Piezo CIP, measured at the case mouth", which is cut after 24 characters to
  // "Piezo CIP, measured at t" in both the box and the load.
  EXPECT_EQ(notifier.text_of("method"), "Piezo CIP, measured at t");
  EXPECT_EQ(state.load.pressure_method, "Piezo CIP, measured at t");
}

TEST_F(DesignImport, GarbageNumbersReadAsZeroAndNothingNonFiniteReachesTheLoad) {
  // Overflow (1e999), nan, -inf, a negative coefficient, underflow, a doubled sign, a huge integer
  // and a bare point; each must give a finite value.
  ASSERT_TRUE(read("[metrics]\r\npattyp=x\r\nkalzug=abc\r\nlaflen=1e999\r\nbulgew=nan\r\nvolful=-inf\r\n"
                   "mulbc1=-3\r\nc1icao=1e-999\r\nmaxzul=--5\r\nausinn=99999999\r\nwirkqu=.\r\n"));
  const CurrentLoad& l = state.load;
  EXPECT_TRUE(all_finite(l));
  EXPECT_EQ(l.groove_diameter_in, 0.0);
  EXPECT_EQ(l.barrel_length_in, 0.0);
  EXPECT_EQ(l.bullet_mass_grains, 0.0);
  EXPECT_EQ(l.case_capacity_grains, 0.0);
  EXPECT_FLOAT_EQ(l.bullet_bc_icao, 4.5f);
  EXPECT_EQ(notifier.text_of("zul_P(0)"), " ?");
  // Malformed numbers are read as zero without any message to the user.
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DesignImport, ExtremeNumbersInEveryKeyGiveFiniteValuesWithinRange) {
  const char* keys[] = {"laflen", "patlan", "hullen", "kalzug", "volful", "wirkqu", "wirktr", "maxzul",
                        "l1_in",  "Shape",  "ZZ_no",  "Polyg",  "caswht", "mulbc1", "trvel1", "mulbc2",
                        "trvel2", "mulbc3", "mulbc4", "mulbc5", "c1icao", "bulgew", "bullen", "conlen",
                        "condia", "condid", "ausinn", "buldia"};
  // Every text from the extreme number list goes into every numeric key at once; a failure names
  // the text through SCOPED_TRACE.
  for (const std::string& number : test::extreme_number_texts()) {
    SCOPED_TRACE("every number key = \"" + number + "\"");
    std::string text = "[metrics]\r\npattyp=x\r\n";
    for (const char* key : keys) text += std::string(key) + "=" + number + "\r\n";
    ASSERT_TRUE(read(text));
    const CurrentLoad& l = state.load;
    EXPECT_TRUE(all_finite(l));
    EXPECT_GT(l.bullet_bc_icao, 0.0f);
    // The tail type and the three whole-number case and bore fields must stay within the range of
    // a 16-bit signed integer.
    for (int whole : {static_cast<int>(l.bullet_tail_type), extras.case_shape.case_shape_code,
                      extras.bore_profile.bore_groove_count, extras.bore_profile.bore_profile_type}) {
      EXPECT_TRUE(whole >= -32768 && whole <= 32767) << whole;
    }
  }
}

TEST_F(DesignImport, ACoefficientOf129DigitsIsNoCoefficient) {
  // A run of 129 nines as c1icao gives the same ICAO value and one-row table as a file with no
  // coefficient at all.
  ASSERT_TRUE(read("[metrics]\r\npattyp=x\r\nc1icao=" + std::string(129, '9') + "\r\n"));
  EXPECT_EQ(state.load.bullet_bc_icao, 4.5f);
  ASSERT_EQ(state.load.bullet_bc_table.size(), 1u);
  EXPECT_EQ(state.load.bullet_bc_table[0].coefficient, 4.5);
}

TEST_F(DesignImport, ControlCharactersInTextsReadAsBlanks) {
  // The control bytes 0x01, 0x02, 0x1B, 0x07 and 0x7F are spread over the comment, cartridge,
  // bullet and method texts, and a "¬" is placed in the comment.
  ASSERT_TRUE(read("[startup]\r\ncommen=a\x01" "b\xC2\xAC" "c\r\n[metrics]\r\npattyp=\x02.308\x1B" "Win\r\n"
                   "bultyp=150\x07gr\r\npmetho=Piezo\x7F" "CIP\r\n"));
  EXPECT_EQ(state.load.load_comment, "a b\xC2\xAC" "c");
  // The leading 0x02 becomes a blank that does not survive into the name, and the 0x1B between
  // ".308" and "Win" becomes a blank.
  EXPECT_EQ(state.load.cartridge_name, ".308 Win");
  EXPECT_EQ(state.load.bullet_name, "150 gr");
  EXPECT_EQ(state.load.pressure_method, "Piezo CIP");
}

TEST_F(DesignImport, AMegabyteLineIsCutToWhatAnIniValueHolds) {
  // A value of 1 MiB is followed by one more key, which must still be read after the long line.
  ASSERT_TRUE(read("[metrics]\r\npattyp=" + std::string(1 << 20, 'x') + "\r\nkalzug= .308\r\n"));
  EXPECT_EQ(state.load.cartridge_name, std::string(kIniMaxValueLength, 'x'));
  EXPECT_EQ(state.load.groove_diameter_in, 0.308);
}

TEST_F(DesignImport, AFileThatIsNoDesignIsRefusedAndTheLoadKept) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"binary", std::string("\x7F" "ELF\x02\x01\x00\x00[metrics]\npattyp=x\n", 26)},
      {"no metrics section", "[referenz]\r\nLaborierung=curve\r\nzeit 1= .1\r\n"},
      {"only a comment", "[startup]\r\ncommen=nothing else\r\n"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    notifier = RecordingNotifier{};
    EXPECT_FALSE(read(c.bytes, "odd.tfm")) << c.what;
    EXPECT_EQ(state.load.cartridge_name, before.cartridge_name) << c.what;
    EXPECT_EQ(state.load.case_capacity_grains, before.case_capacity_grains) << c.what;
    EXPECT_EQ(state.load.bullet_name, before.bullet_name) << c.what;
    // A refused file writes no box, sends exactly one message naming its path and text <msg197>,
    // and beeps once.
    EXPECT_TRUE(notifier.texts.empty()) << c.what;
    ASSERT_EQ(notifier.messages.size(), 1u) << c.what;
    EXPECT_NE(notifier.messages[0].text.find(at("odd.tfm").string()), std::string::npos) << c.what;
    EXPECT_NE(notifier.messages[0].text.find("<msg197>"), std::string::npos) << c.what;
    EXPECT_EQ(notifier.beeps, 1) << c.what;
  }
  LoadFileContext ctx = context();
  // A path that does not exist and a path that is a folder are refused as well, and the load stays
  // as it was.
  EXPECT_FALSE(read_design_data(at("missing.tfm"), ctx));
  EXPECT_FALSE(read_design_data(folder_, ctx));
  EXPECT_EQ(state.load.cartridge_name, before.cartridge_name);
}

TEST_F(DesignImport, ImportMakesTheFileCurrentOnlyWhenItWasRead) {
  put(at("tsrform.tfm"), kDesign);
  LoadFileContext c = context();
  const DesignImportResult ok = import_design_data(at("tsrform.tfm"), c);
  EXPECT_TRUE(ok.imported);
  EXPECT_TRUE(ok.press_cartridge_ok);
  // The design file becomes current as its path without the extension ("tsrform."), which is also
  // stored under startup/tfmfil in the settings file.
  EXPECT_EQ(files.design_data_stem, at("tsrform.").string());
  EXPECT_EQ(read_ini_value("startup", "tfmfil", files.settings_file), at("tsrform.").string());
  EXPECT_EQ(state.load.cartridge_picture_file, "");
  EXPECT_EQ(notifier.last_focus_window, Window::Results);
  // The dialog's start path is the stored stem with "tfm" added back.
  EXPECT_EQ(design_data_start_path(files), at("tsrform.tfm").string());

  // Three NUL bytes, which the import refuses.
  put(at("junk.tfm"), std::string("\0\0\0", 3));
  state.load.cartridge_picture_file = "/pictures/x.jpg";
  const DesignImportResult refused = import_design_data(at("junk.tfm"), c);
  EXPECT_FALSE(refused.imported);
  EXPECT_FALSE(refused.press_cartridge_ok);
  // A refused import leaves the current design file and its setting unchanged.
  EXPECT_EQ(files.design_data_stem, at("tsrform.").string());
  EXPECT_EQ(read_ini_value("startup", "tfmfil", files.settings_file), at("tsrform.").string());
  // The picture goes whatever the outcome.
  EXPECT_EQ(state.load.cartridge_picture_file, "");
}

TEST_F(DesignImport, DuringStartUpTheImportDoesNotCalculate) {
  // In the startup phase the import still reads the file but does not report the cartridge as
  // pressed and asks for no window focus.
  state.startup_phase = true;
  put(at("d.tfm"), kDesign);
  LoadFileContext c = context();
  const DesignImportResult r = import_design_data(at("d.tfm"), c);
  EXPECT_TRUE(r.imported);
  EXPECT_FALSE(r.press_cartridge_ok);
  EXPECT_TRUE(notifier.focus_requests.empty());
}

TEST_F(DesignImport, TheFollowingCheckRecomputesCapacityAndTravelFromTheKeptSeatingDepth) {
  ASSERT_TRUE(read(kDesign));
  // The import keeps the seating depth and the charge, and the file's case holds only 56 gr, so a
  // smaller charge is set before the check.
  state.load.charge_mass_grains = 44.0;  // the starting load's 73 gr would overfill this case
  RunServices services;
  EXPECT_TRUE(check_and_calculate(state, notifier, services, texts));
  // Any message from the check counts as a failure, with its title and text shown.
  for (const auto& m : notifier.messages) ADD_FAILURE() << m.title << ": " << m.text;
  const CurrentLoad& l = state.load;
  // A smaller case and a shorter barrel than the starting load's.
  EXPECT_LT(l.effective_case_capacity_grains, 56.0);
  EXPECT_GT(l.effective_case_capacity_grains, 40.0);
  EXPECT_LT(l.bullet_travel_mm, before.bullet_travel_mm);
  EXPECT_TRUE(std::isfinite(l.bullet_travel_mm));
}

TEST(DesignDataStartPath, WithoutADesignFileTheDialogStartsInTheBaseFolder) {
  DataFiles files;
  files.base_folder = "/home/u/Dravenhol/";
  // With no design stem stored, the start path is the base folder followed by "*.tfm".
  EXPECT_EQ(design_data_start_path(files), "/home/u/Dravenhol/*.tfm");
}

}  // namespace
}  // namespace dravenhol
