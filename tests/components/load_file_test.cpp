/*
 * Checks that load files are read and written correctly. A load file is INI text with a startup
 * section, a dimensions section and a charge section. Reading fills the engine state's current
 * load and the extras, and sends texts, messages and beeps through a recording notifier. Each test
 * makes a file text from the complete sample by dropping or replacing single key lines, puts it in
 * the temporary folder, and reads it through a context made by the fixture. Round trips write with
 * write_load_file and read the file back, comparing numbers to 15 significant digits. Loops reset
 * the state and the notifier so that each case starts alike.
 */
#include "components/load_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "../base/temp_folder.h"
#include "base/ini.h"
#include "components/component_file.h"
#include "components/data_files.h"
#include "components/default_state.h"
#include "components/list_helpers.h"
#include "engine/engine_state.h"
#include "extreme_numbers.h"
#include "recording_notifier.h"
#include "stored_names.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::TaggedTexts;

// A complete load file in the layout the program writes, with the English
// sections; the starting load's values.
constexpr const char* kCompleteLoad =
    "[startup]\r\n"
    "commen=first line\xC2\xACsecond line\r\n"
    "pricomment=for the range book\r\n"
    "[metrics]\r\n"
    "pattyp=.308 Winchester\r\nbultyp=.308 , 180 , SPSpitzer BT\r\nlaflen= 24\r\npatlan= 3.32\r\n"
    "bullen= 1.344\r\nhullen= 2.618\r\nkalzug= .308\r\nbulgew= 180\r\nsebert= .5\r\nvolful= 92\r\n"
    "wirkqu= 47.32\r\nwirktr= 0\r\nbrennr= 79.8\r\ngesweg= 549.63\r\nconlen= 2.5\r\ncondia= 6.6\r\n"
    "condid= 7.82\r\nbuldia= .308\r\nausinn= 2\r\nsdepth= .642\r\nfriyes= 0\r\nfripas= 0\r\n"
    "molyco= .66\r\nmolydo= 0\r\nmulbc1= .507\r\ntrvel1= 0\r\nc1icao= .507\r\nmaxzul= 430\r\n"
    "pmetho=Piezo CIP\r\n"
    "[chargedata]\r\n"
    "pulver=DH-R 388\r\nlimiz1= .595\r\nabkof0= .388\r\nabkof1= 2.1342\r\nexwarm= 3935\r\n"
    "kappax= 1.231\r\npowden= 1.61\r\nprodeg= 1.4217\r\npowtmp= 21\r\npowwht= 73\r\n"
    "anfdru= 25000000\r\nanfpul= .0152203124984081\r\nbulkdn= .93\r\n";

// The German spelling of the same load: every key under abmessungen / treibladung.
std::string germanised(std::string text) {
  // Only the first occurrence of from is replaced, and from must occur in the text:
  // std::string::replace throws std::out_of_range when find returns npos.
  const auto replace = [&](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  // The startup section keeps its name in both spellings, and no key name changes, so the same
  // keys are read under the other section names.
  replace("[metrics]", "[abmessungen]");
  replace("[chargedata]", "[treibladung]");
  return text;
}

// Drops the line of one key from a file text.
std::string without_key(std::string text, const std::string& key) {
  // The leading newline anchors the match at the start of a line, so a key is never found inside
  // another line's value; the key can therefore not be the text's first line.
  const std::size_t at = text.find("\n" + key + "=");
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
  // void; the failure names the key.
  EXPECT_NE(at, std::string::npos) << key;
  const std::size_t end = text.find('\n', at + 1);
  // Erases from the key's first character through the line's own newline. For "\r\nkalzug=
  // .308\r\nbulgew", at is the newline before kalzug and end is the one after .308, so "kalzug=
  // .308\r\n" goes.
  text.erase(at + 1, end - at);
  return text;
}

// Replaces everything between the key's "=" and the CR ending its line. The old value's leading
// blank is part of what is replaced: with_value(text, "maxzul", "480") turns "maxzul= 430\r\n"
// into "maxzul=480\r\n".
std::string with_value(std::string text, const std::string& key, const std::string& value) {
  const std::size_t at = text.find("\n" + key + "=");
  EXPECT_NE(at, std::string::npos) << key;
  // Skips the newline, the key and the "=" to reach the first character of the value.
  const std::size_t start = at + 1 + key.size() + 1;
  // The value ends at the CR, so the key's line must end in CR LF, as every line of the sample
  // does.
  const std::size_t end = text.find('\r', start);
  text.replace(start, end - start, value);
  return text;
}

// True only if each listed double of the load and its run, and both numbers of every coefficient
// row, are finite; the float bullet_bc_icao is checked separately by the tests that need it.
bool all_finite(const CurrentLoad& l) {
  const double values[] = {l.case_capacity_grains, l.case_length_in, l.groove_diameter_in, l.sebert_factor,
                           l.bore_area_mm2, l.max_permitted_pressure_mpa, l.cartridge_length_in,
                           l.seating_depth_in, l.bearing_seating_depth_in, l.effective_case_capacity_grains,
                           l.barrel_length_in, l.bullet_travel_mm, l.bullet_mass_grains, l.bullet_length_in,
                           l.bullet_diameter_in, l.tail_cone_length_mm, l.tail_cone_small_diameter_mm,
                           l.tail_cone_large_diameter_mm, l.bullet_bc_icao, l.start_pressure_pa, l.moly_factor,
                           l.powder_heat_kj_per_kg, l.powder_kappa, l.powder_density,
                           l.powder_burning_coefficient, l.powder_progressivity, l.powder_grain_split_limit,
                           l.powder_second_coefficient, l.powder_bulk_density, l.charge_mass_grains,
                           l.friction_pressure_pa, l.run.effective_case_volume_m3, l.run.charge_mass_kg,
                           l.run.powder_heat_j_per_kg, l.run.free_volume_m3, l.run.start_burnt_fraction};
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  for (const BallisticCoefficientRow& row : l.bullet_bc_table) {
    if (!std::isfinite(row.coefficient) || !std::isfinite(row.velocity_limit_fps)) return false;
  }
  return true;
}

// Fixture holding everything a read needs: the engine state it fills, the extras, the data file
// paths inside the test's temporary folder, the recording notifier, tagged texts and the powder
// lookup.
class LoadFile : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The base folder is given with a trailing slash, and the settings and transfer files lie
    // directly in the temporary folder.
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    files.transfer_file = at("dravnfw.xmt").string();
    // Tests write their load files under data/, and one of them counts that folder's entries
    // afterwards.
    fs::create_directories(at("data"));
    // set_starting_load reports through the notifier, so the notifier is replaced afterwards; each
    // test then sees only the messages and texts of its own calls.
    set_starting_load(state, notifier);
    notifier = RecordingNotifier{};
  }

  // The last argument is the tag that appears in the title of the powder-mismatch warning,
  // "<msg75> : <flfdial9>". While find_powder is left empty, reads give the warning "DH-R
  // 388\n<msg62>", which the tests treat as the no-powder-list case.
  LoadFileContext context() {
    return LoadFileContext{state, extras, files, notifier, texts, find_powder, "<flfdial9>"};
  }

  // A new context on each read picks up whatever the test has just assigned to the fixture's
  // members.
  bool read(const fs::path& path) {
    LoadFileContext c = context();
    return read_load_file(path, c);
  }

  // The settings file holds a complete load of its own cartridge.
  void put_settings_load() {
    // A distinct cartridge name lets the tests tell the fallback load taken from the settings file
    // apart from a load read from the given file.
    put(files.settings_file, with_value(kCompleteLoad, "pattyp", "Settings Cartridge"));
  }

  // Holds the current load, the run values derived from it, the window state and the constants
  // used in the derivations.
  EngineState state;
  // Values the file carries beside the load: the print comment, the case shape and the bore
  // profile.
  LoadFileExtras extras;
  DataFiles files;
  // Records messages (title, text, icon), beeps and the texts sent to named controls, looked up
  // with text_of.
  RecordingNotifier notifier;
  // Texts come out as tags such as "<msg185>", so expected messages can be written without any
  // language's wording.
  TaggedTexts texts;
  // Called with the file's powder name; returns the matching record row, or none.
  PowderLookup find_powder;
};

// ---------------------------------------------------------------- round trip

// A load in which every field the file carries differs from the starting
// load, with values that 15 digits would not give back exactly.
void fill_every_field(CurrentLoad& l, LoadFileExtras& x) {
  // Embedded quotes check that a name's own quotes are written and read back unchanged.
  l.cartridge_name = "7mm Rem. Mag. \"wildcat\"";
  l.bullet_name = "\"7mm , 162 , ELD-X\"";  // quotes around the whole value
  l.barrel_length_in = 26.125;
  l.cartridge_length_in = 3.29;
  l.bullet_length_in = 1.384;
  l.case_length_in = 2.5;
  l.seating_depth_in = 2.5 + 1.384 - 3.29;  // arithmetic: not a short decimal
  l.groove_diameter_in = 0.284;
  l.bullet_mass_grains = 162.0;
  l.sebert_factor = 0.45;
  l.case_capacity_grains = 84.3;
  l.bore_area_mm2 = 40.42;
  l.bore_area_estimated = true;
  // 0.1 + 0.2 + 75.0 is not exactly 75.3 as a double, so the file must keep more digits than the
  // short decimal shows.
  l.effective_case_capacity_grains = 0.1 + 0.2 + 75.0;
  // One third has no finite decimal form, so only the 15 stored digits can come back;
  // EXPECT_STORED allows for the rest.
  l.bullet_travel_mm = 1.0 / 3.0 + 600.0;
  l.max_permitted_pressure_mpa = 430.0;
  l.pressure_method = "Piezo SAAMI";
  l.tail_cone_length_mm = 4.1;
  l.tail_cone_small_diameter_mm = 5.9;
  l.tail_cone_large_diameter_mm = 7.2;
  l.bullet_tail_type = TailType::BoatTail;
  l.tail_checked = true;
  l.bullet_diameter_in = 0.2845;
  // Three rows with falling velocity limits; the last row's limit is 0, the form every table
  // written by these tests ends with.
  l.bullet_bc_table = {{0.631, 2600.0}, {0.615, 2100.0}, {0.598, 0.0}};
  // Set to the first row's coefficient, the value a read takes for the ICAO coefficient when the
  // first row is valid.
  l.bullet_bc_icao = 0.631f;
  l.bore_friction_on = true;
  l.friction_pressure_pa = 12500000.0;
  l.moly_factor = 0.72;
  l.moly_coated = true;
  // Holds a CR LF pair, a second one and a tab, so the round trip can show that only line breaks
  // are encoded.
  l.load_comment = "Lot 7 of 2024\r\nchronographed 12 shots\r\n\tbench rest";
  x.print_comment = "Range book, page 12";
  // Aggregate initialisation in member order; both structures are compared as wholes with == after
  // the round trip.
  x.case_shape = {2.0, 2.2, 0.05, 0.532, 0.513, 0.491, 0.315, 0.314, 33, 230.5};
  x.bore_profile = {0.284, 0.11, 0.277, 0.07, 4, 1};

  l.powder_name = "DH-S 412";
  l.powder_grain_split_limit = 0.61;
  l.powder_burning_coefficient = 0.412;
  l.powder_second_coefficient = 2.0017;
  l.powder_heat_kj_per_kg = 3890.0;
  l.powder_kappa = 1.236;
  l.powder_density = 1.58;
  l.powder_progressivity = 1.2105;
  // Negative but inside the range of -30 to 40 that the reader accepts for the powder temperature.
  l.powder_temperature_c = -12;
  l.charge_mass_grains = 66.5;
  l.start_pressure_pa = 30000000.0;
  l.run.start_burnt_fraction = 0.0181234567890123;
  l.powder_bulk_density = 0.955;
  // All eleven additional texts are set to distinct values, so a text written under the wrong key
  // would not compare equal.
  l.additional = {"Fed 215M", "P-0815", "PL-77", "BL-12", "Lapua", "2910", "11.5", "fps", "4150", "35", "bar"};
}

// Numbers are stored with 15 significant digits: a value read back agrees to them.
#define EXPECT_STORED(a, b) EXPECT_NEAR((a), (b), 1e-14 * std::fabs(b))

// Strings, flags, the tail type and the float coefficient must match exactly; doubles only to the
// 15 stored significant digits.
void expect_same_load(const CurrentLoad& a, const CurrentLoad& b) {
  EXPECT_EQ(a.cartridge_name, b.cartridge_name);
  EXPECT_EQ(a.bullet_name, b.bullet_name);
  EXPECT_STORED(a.barrel_length_in, b.barrel_length_in);
  EXPECT_STORED(a.cartridge_length_in, b.cartridge_length_in);
  EXPECT_STORED(a.bullet_length_in, b.bullet_length_in);
  EXPECT_STORED(a.case_length_in, b.case_length_in);
  EXPECT_STORED(a.seating_depth_in, b.seating_depth_in);
  EXPECT_STORED(a.bearing_seating_depth_in, b.bearing_seating_depth_in);
  EXPECT_STORED(a.groove_diameter_in, b.groove_diameter_in);
  EXPECT_STORED(a.bullet_mass_grains, b.bullet_mass_grains);
  EXPECT_STORED(a.sebert_factor, b.sebert_factor);
  EXPECT_STORED(a.case_capacity_grains, b.case_capacity_grains);
  EXPECT_STORED(a.bore_area_mm2, b.bore_area_mm2);
  EXPECT_EQ(a.bore_area_estimated, b.bore_area_estimated);
  EXPECT_STORED(a.effective_case_capacity_grains, b.effective_case_capacity_grains);
  EXPECT_STORED(a.bullet_travel_mm, b.bullet_travel_mm);
  EXPECT_STORED(a.max_permitted_pressure_mpa, b.max_permitted_pressure_mpa);
  EXPECT_EQ(a.pressure_method, b.pressure_method);
  EXPECT_STORED(a.tail_cone_length_mm, b.tail_cone_length_mm);
  EXPECT_STORED(a.tail_cone_small_diameter_mm, b.tail_cone_small_diameter_mm);
  EXPECT_STORED(a.tail_cone_large_diameter_mm, b.tail_cone_large_diameter_mm);
  EXPECT_EQ(a.bullet_tail_type, b.bullet_tail_type);
  EXPECT_EQ(a.tail_checked, b.tail_checked);
  EXPECT_STORED(a.bullet_diameter_in, b.bullet_diameter_in);
  // ASSERT leaves only this helper on a size mismatch, so the row loop below never indexes past
  // the shorter table.
  ASSERT_EQ(a.bullet_bc_table.size(), b.bullet_bc_table.size());
  for (std::size_t i = 0; i < a.bullet_bc_table.size(); ++i) {
    EXPECT_STORED(a.bullet_bc_table[i].coefficient, b.bullet_bc_table[i].coefficient) << "row " << i;
    EXPECT_STORED(a.bullet_bc_table[i].velocity_limit_fps, b.bullet_bc_table[i].velocity_limit_fps) << "row " << i;
  }
  // Exact comparison works for the float: 15 significant digits are more than the 9 a float needs
  // to be read back unchanged.
  EXPECT_EQ(a.bullet_bc_icao, b.bullet_bc_icao);
  EXPECT_EQ(a.bore_friction_on, b.bore_friction_on);
  EXPECT_STORED(a.friction_pressure_pa, b.friction_pressure_pa);
  EXPECT_STORED(a.moly_factor, b.moly_factor);
  EXPECT_EQ(a.moly_coated, b.moly_coated);
  EXPECT_EQ(a.load_comment, b.load_comment);
  EXPECT_EQ(a.powder_name, b.powder_name);
  EXPECT_STORED(a.powder_grain_split_limit, b.powder_grain_split_limit);
  EXPECT_STORED(a.powder_burning_coefficient, b.powder_burning_coefficient);
  EXPECT_STORED(a.powder_second_coefficient, b.powder_second_coefficient);
  EXPECT_STORED(a.powder_heat_kj_per_kg, b.powder_heat_kj_per_kg);
  EXPECT_STORED(a.powder_kappa, b.powder_kappa);
  EXPECT_STORED(a.powder_density, b.powder_density);
  EXPECT_STORED(a.powder_progressivity, b.powder_progressivity);
  EXPECT_EQ(a.powder_temperature_c, b.powder_temperature_c);
  EXPECT_STORED(a.charge_mass_grains, b.charge_mass_grains);
  EXPECT_STORED(a.start_pressure_pa, b.start_pressure_pa);
  EXPECT_STORED(a.run.start_burnt_fraction, b.run.start_burnt_fraction);
  EXPECT_STORED(a.powder_bulk_density, b.powder_bulk_density);
  const AdditionalLoadData& x = a.additional;
  const AdditionalLoadData& y = b.additional;
  EXPECT_EQ(x.primer_name, y.primer_name);
  EXPECT_EQ(x.primer_lot, y.primer_lot);
  EXPECT_EQ(x.powder_lot, y.powder_lot);
  EXPECT_EQ(x.bullet_lot, y.bullet_lot);
  EXPECT_EQ(x.case_manufacturer, y.case_manufacturer);
  EXPECT_EQ(x.measured_velocity, y.measured_velocity);
  EXPECT_EQ(x.measured_velocity_sd, y.measured_velocity_sd);
  EXPECT_EQ(x.measured_velocity_unit, y.measured_velocity_unit);
  EXPECT_EQ(x.measured_pressure, y.measured_pressure);
  EXPECT_EQ(x.measured_pressure_sd, y.measured_pressure_sd);
  EXPECT_EQ(x.measured_pressure_unit, y.measured_pressure_unit);
}

TEST_F(LoadFile, WrittenAndReadAgainReproducesEveryField) {
  fill_every_field(state.load, extras);
  // The bearing seating depth is not stored but derived on reading for a boat tail: seating depth
  // minus the tail cone length converted at 25.4 mm per inch. Here 0.594 - 4.1 / 25.4 gives about
  // 0.4326, so the written load must hold the same value for the comparison to pass.
  state.load.bearing_seating_depth_in = state.load.seating_depth_in - state.load.tail_cone_length_mm / 25.4;
  const CurrentLoad written = state.load;
  const LoadFileExtras written_extras = extras;
  const fs::path path = at("data/wildcat.dat");
  ASSERT_TRUE(write_load_file(path, state.load, extras, LanguageTexts(), notifier));

  // Everything is reset before reading, so every field that matches must have come from the file.
  set_starting_load(state, notifier);
  extras = LoadFileExtras{};
  notifier = RecordingNotifier{};
  // A lookup that finds nothing, so no powder record can take part in the read.
  find_powder = [](std::string_view) { return std::optional<PowderRecordRow>(); };
  ASSERT_TRUE(read(path));
  expect_same_load(state.load, written);
  EXPECT_EQ(extras.print_comment, written_extras.print_comment);
  EXPECT_EQ(extras.case_shape, written_extras.case_shape);
  EXPECT_EQ(extras.bore_profile, written_extras.bore_profile);
  // The tab inside the comment survives; only the line breaks are encoded
  // (as "¬" of Windows-1252 on disk).
  EXPECT_NE(get(path).find("shots\xAC\tbench"), std::string::npos);
}

// Tables of one, two, four and five rows are each written and read back. The table is cleared
// before each read, so the rows can only come from the file.
TEST_F(LoadFile, EveryTableLengthComesBack) {
  const BallisticCoefficientTable tables[] = {
      {{0.5, 0.0}},
      {{0.5, 2000.0}, {0.45, 0.0}},
      {{0.5, 2800.0}, {0.48, 2400.0}, {0.46, 2000.0}, {0.44, 0.0}},
      {{0.5, 2800.0}, {0.48, 2400.0}, {0.46, 2000.0}, {0.44, 1600.0}, {0.42, 0.0}},
  };
  const fs::path path = at("data/bc.dat");
  for (const BallisticCoefficientTable& table : tables) {
    set_starting_load(state, notifier);
    state.load.bullet_bc_table = table;
    // Keeps the ICAO coefficient consistent with the table's first row, as a read would set it.
    state.load.bullet_bc_icao = static_cast<float>(table[0].coefficient);
    ASSERT_TRUE(write_load_file(path, state.load, extras, LanguageTexts(), notifier));
    state.load.bullet_bc_table.clear();
    ASSERT_TRUE(read(path));
    ASSERT_EQ(state.load.bullet_bc_table.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(state.load.bullet_bc_table[i].coefficient, table[i].coefficient);
      EXPECT_EQ(state.load.bullet_bc_table[i].velocity_limit_fps, table[i].velocity_limit_fps);
    }
  }
  // After the five-row save the four-row save above must not let row five return.
  state.load.bullet_bc_table = {{0.5, 2800.0}, {0.48, 2400.0}, {0.46, 2000.0}, {0.44, 0.0}};
  // Same path as the five-row save: the write must overwrite mulbc5 with the bare "0" used for
  // rows past the table's end, or the read would find a fifth row.
  ASSERT_TRUE(write_load_file(path, state.load, extras, LanguageTexts(), notifier));
  EXPECT_EQ(read_ini_value("metrics", "mulbc5", path), "0");
  ASSERT_TRUE(read(path));
  EXPECT_EQ(state.load.bullet_bc_table.size(), 4u);
  // find_powder is left empty here, so each read may only have added the no-powder-list warning.
  for (const test::RecordedMessage& m : notifier.messages) EXPECT_EQ(m.text, "DH-R 388\n<msg62>");
}

TEST_F(LoadFile, WritesKeysInTheStoredOrderAndForms) {
  const fs::path path = at("data/order.dat");
  // Writes only the dimensions section, under the given section name, from the starting load.
  ASSERT_TRUE(write_load_dimensions("metrics", path, state.load, extras, LanguageTexts(), notifier));
  std::vector<std::string> keys;
  std::vector<std::string> values;
  const std::string text = get(path);
  // Parses every line after the first header: each must end in CR LF and is split at its first "="
  // into key and value.
  for (std::size_t pos = text.find("]\r\n") + 3; pos < text.size();) {
    const std::size_t end = text.find("\r\n", pos);
    const std::string line = text.substr(pos, end - pos);
    keys.push_back(line.substr(0, line.find('=')));
    values.push_back(line.substr(line.find('=') + 1));
    pos = end + 2;
  }
  // The order the writer must keep: all five coefficient keys and four velocity keys appear
  // whatever the table's length, followed by the case shape and bore profile keys.
  const std::vector<std::string> expected = {
      "pattyp", "laflen", "patlan", "sdepth", "hullen", "kalzug", "sebert", "volful", "wirkqu", "wirktr",
      "brennr", "gesweg", "maxzul", "pmetho", "bultyp", "bulgew", "bullen", "conlen", "condia", "condid",
      "ausinn", "buldia", "c1icao", "mulbc1", "trvel1", "mulbc2", "trvel2", "mulbc3", "trvel3", "mulbc4",
      "trvel4", "mulbc5", "friyes", "fripas", "molyco", "molydo", "l1_in",  "l2_in",  "Ri_in",  "R1_in",
      "P1_in",  "P2_in",  "H1_in",  "H2_in",  "Shape",  "caswht", "ZD_in",  "FD_in",  "FB_in",  "ZZ_no",
      "ZB_in",  "Polyg"};
  EXPECT_EQ(keys, expected);
  const auto value_of = [&](const std::string& key) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == key) return values[i];
    }
    return std::string("<none>");
  };
  // Plain forms: a blank before what is not negative, no 0 before the point.
  EXPECT_EQ(value_of("kalzug"), " .308");
  EXPECT_EQ(value_of("laflen"), " 24");
  EXPECT_EQ(value_of("sebert"), " .5");
  EXPECT_EQ(value_of("c1icao"), " .507");
  EXPECT_EQ(value_of("mulbc1"), " .507");
  // The starting load's single row has velocity limit 0, written in the plain form with a blank.
  // Row two lies past the table's end and is written as a bare "0", with no blank.
  EXPECT_EQ(value_of("trvel1"), " 0");
  EXPECT_EQ(value_of("mulbc2"), "0");
  EXPECT_EQ(value_of("ausinn"), " 2");
  EXPECT_EQ(value_of("wirktr"), " 0");
  EXPECT_EQ(value_of("molydo"), " 0");

  // The two flags store true differently: wirktr as -1, molydo as 1.
  state.load.bore_area_estimated = true;
  state.load.moly_coated = true;
  ASSERT_TRUE(write_load_dimensions("metrics", path, state.load, extras, LanguageTexts(), notifier));
  EXPECT_EQ(read_ini_value("metrics", "wirktr", path), "-1");
  EXPECT_EQ(read_ini_value("metrics", "molydo", path), "1");
}

TEST_F(LoadFile, ChargeSectionInTheStoredOrder) {
  const fs::path path = at("data/charge.dat");
  // Builds the charge section alone; commit writes the file and reports success through ok().
  IniWriter writer(path);
  add_charge_data(writer, "chargedata", state.load);
  ASSERT_TRUE(writer.commit().ok());
  const std::string text = get(path);
  const char* expected[] = {"pulver", "abkof0", "abkof1", "exwarm", "kappax", "powden", "prodeg",
                            "powwht", "limiz1", "anfdru", "anfpul", "bulkdn", "powtmp", "primer",
                            "PrimerLot", "BulletLot", "PowderLot", "CaseMfg", "MuzzleVel_meas",
                            "MVel_meas_std", "MVel_meas_unit", "Press_meas", "Press_meas_std",
                            "Press_meas_unit"};
  std::size_t pos = 0;
  // Each key is searched for only after the previous key's match, so a key written out of order is
  // not found and the assertion names it.
  for (const char* key : expected) {
    const std::size_t at_key = text.find("\n" + std::string(key) + "=", pos);
    ASSERT_NE(at_key, std::string::npos) << key;
    pos = at_key + 1;
  }
  // Whole numbers in the charge section are written without the leading blank the sample file has
  // ("powwht= 73").
  EXPECT_EQ(read_ini_value("chargedata", "powwht", path), "73");
  EXPECT_EQ(read_ini_value("chargedata", "anfdru", path), "25000000");
}

// ---------------------------------------------------------------- sections and required keys

TEST_F(LoadFile, ReadsTheEnglishTheGermanAndAMixedFileAlike) {
  // The same load is given in English sections, in German sections, and mixed. In the mixed file,
  // kalzug and powden exist only in the German sections. pattyp exists in both, and the English
  // value is the one expected, so the English section wins where both hold a key.
  const fs::path path = at("data/load.dat");
  struct Case {
    const char* what;
    std::string text;
  };
  // The English section lacks two keys that only the German one holds.
  std::string mixed = without_key(without_key(kCompleteLoad, "kalzug"), "powden");
  mixed += "[abmessungen]\r\nkalzug= .308\r\npattyp=not used\r\n[treibladung]\r\npowden= 1.61\r\n";
  const Case cases[] = {{"english", kCompleteLoad}, {"german", germanised(kCompleteLoad)}, {"mixed", mixed}};
  for (const Case& c : cases) {
    set_starting_load(state, notifier);
    // Values that differ from the file's, so the checks below show they were overwritten.
    state.load.cartridge_name = "before";
    state.load.groove_diameter_in = 0.0;
    state.load.powder_density = 0.0;
    notifier = RecordingNotifier{};
    put(path, c.text);
    EXPECT_TRUE(read(path)) << c.what;
    EXPECT_EQ(state.load.cartridge_name, ".308 Winchester") << c.what;
    EXPECT_EQ(state.load.groove_diameter_in, 0.308) << c.what;
    EXPECT_EQ(state.load.powder_density, 1.61) << c.what;
    EXPECT_EQ(state.load.load_comment, "first line\r\nsecond line") << c.what;
    EXPECT_EQ(extras.print_comment, "for the range book") << c.what;
    // The notifier also records texts sent to named controls: HVolDat gets the cartridge name,
    // Zkalm the condid value as written.
    EXPECT_EQ(notifier.text_of("HVolDat"), ".308 Winchester") << c.what;
    EXPECT_EQ(notifier.text_of("Zkalm"), "7.82") << c.what;
    // Only the powder warning (no powder list here), never the missing-key one.
    ASSERT_EQ(notifier.messages.size(), 1u) << c.what;
    EXPECT_EQ(notifier.messages[0].text, "DH-R 388\n<msg62>");
    // filling_controls is false once the read is over.
    EXPECT_FALSE(state.filling_controls);
  }
}

// Each of the 27 required keys is tried missing and with a blank-only value. Every case must fail
// the read and give one exclamation warning naming the path. It must beep once, replace the load
// with the settings file's, and clear results_valid.
TEST_F(LoadFile, EachRequiredKeyMissingFallsBackOnTheSettingsLoad) {
  put_settings_load();
  const char* required[] = {"pattyp", "bultyp", "laflen", "patlan", "bullen", "hullen", "kalzug",
                            "bulgew", "sebert", "volful", "wirkqu", "brennr", "gesweg", "conlen",
                            "condia", "condid", "ausinn", "maxzul", "pulver", "limiz1", "abkof0",
                            "abkof1", "exwarm", "kappax", "powden", "prodeg", "powwht"};
  // Guards the list's length, so a key dropped from or added to the list shows up here.
  ASSERT_EQ(std::size(required), 27u);
  const fs::path path = at("data/short.dat");
  for (const char* key : required) {
    for (bool empty_value : {false, true}) {
      set_starting_load(state, notifier);
      notifier = RecordingNotifier{};
      // Set beforehand so the test can see the failed read clear it.
      state.results_valid = true;
      // Three blanks count the same as a missing key.
      put(path, empty_value ? with_value(kCompleteLoad, key, "   ") : without_key(kCompleteLoad, key));
      EXPECT_FALSE(read(path)) << key;
      ASSERT_GE(notifier.messages.size(), 1u) << key;
      const test::RecordedMessage& warning = notifier.messages[0];
      EXPECT_EQ(warning.title, "Dravenhol - <msg75>");
      EXPECT_EQ(warning.text, "<msg185>" + path.string() + "\n<msg197>") << key;
      EXPECT_EQ(warning.icon, MessageIcon::Exclamation);
      EXPECT_EQ(notifier.beeps, 1) << key;
      // The settings file's load replaced what was read.
      EXPECT_EQ(state.load.cartridge_name, "Settings Cartridge") << key;
      EXPECT_FALSE(state.results_valid);
      EXPECT_FALSE(state.filling_controls);
    }
  }
}

TEST_F(LoadFile, OptionalKeysMissingTakeTheirDefaults) {
  std::string text = kCompleteLoad;
  // Removes every optional key; the reader must supply a default for each.
  for (const char* key : {"wirktr", "buldia", "sdepth", "friyes", "fripas", "molyco", "molydo", "mulbc1",
                          "trvel1", "c1icao", "pmetho", "powtmp", "anfdru", "anfpul", "bulkdn"}) {
    text = without_key(text, key);
  }
  // Chosen so the default seating depth works out: case length + bullet length - cartridge length
  // = 2.0 + 1.2 - 2.8 = 0.4. The bearing seating depth then subtracts conlen 2.5 mm / 25.4,
  // because ausinn 2 marks a boat tail.
  text = with_value(text, "hullen", "2.0");
  text = with_value(text, "bullen", "1.2");
  text = with_value(text, "patlan", "2.8");
  const fs::path path = at("data/optional.dat");
  put(path, text);
  ASSERT_TRUE(read(path));
  const CurrentLoad& l = state.load;
  EXPECT_EQ(l.bullet_diameter_in, l.groove_diameter_in);
  EXPECT_NEAR(l.seating_depth_in, 0.4, 1e-12);
  EXPECT_NEAR(l.bearing_seating_depth_in, 0.4 - 2.5 / 25.4, 1e-12);
  EXPECT_EQ(l.moly_factor, 0.66);
  EXPECT_FALSE(l.moly_coated);
  ASSERT_EQ(l.bullet_bc_table.size(), 1u);
  // With neither mulbc1 nor c1icao present, one row with coefficient 4.5 is made, and the ICAO
  // coefficient becomes 4.5 as well.
  EXPECT_EQ(l.bullet_bc_table[0].coefficient, 4.5);
  EXPECT_EQ(l.bullet_bc_table[0].velocity_limit_fps, 0.0);
  EXPECT_EQ(l.bullet_bc_icao, 4.5f);
  EXPECT_EQ(l.pressure_method, "?");
  EXPECT_EQ(notifier.text_of("method"), " ?");
  EXPECT_EQ(l.powder_temperature_c, 21);
  // A missing anfdru gives start pressure 0 and turns the start pressure off.
  EXPECT_EQ(l.start_pressure_pa, 0.0);
  EXPECT_FALSE(l.run.start_pressure_on);
  EXPECT_EQ(l.powder_bulk_density, 0.0);
  EXPECT_EQ(state.charge_window.fill_text, "?????");
  EXPECT_EQ(l.additional.primer_name, "");
}

TEST_F(LoadFile, ValueLimitsOfTheReader) {
  const fs::path path = at("data/limits.dat");
  struct Case {
    const char* key;
    const char* value;
    void (*check)(const EngineState&);
  };
  // Each case changes one key of the sample and checks the result. powtmp outside -30..40 falls
  // back to 21, and 22.5 is cut to 22. An anfdru below 1000000 gives 0 with the start pressure
  // off, and moly_coated is cleared. molyco 0.3 gives 0.66 and -0.5 gives 0.5. A negative bulkdn
  // gives 0. maxzul 0 leaves the target pressure unchanged, and 480 sets it to 420.
  const Case cases[] = {
      {"powtmp", "41", [](const EngineState& s) { EXPECT_EQ(s.load.powder_temperature_c, 21); }},
      {"powtmp", "-31", [](const EngineState& s) { EXPECT_EQ(s.load.powder_temperature_c, 21); }},
      {"powtmp", "-30", [](const EngineState& s) { EXPECT_EQ(s.load.powder_temperature_c, -30); }},
      {"powtmp", "40", [](const EngineState& s) { EXPECT_EQ(s.load.powder_temperature_c, 40); }},
      {"powtmp", "22.5", [](const EngineState& s) { EXPECT_EQ(s.load.powder_temperature_c, 22); }},
      {"anfdru", "999999",
       [](const EngineState& s) {
         EXPECT_EQ(s.load.start_pressure_pa, 0.0);
         EXPECT_FALSE(s.load.run.start_pressure_on);
         EXPECT_FALSE(s.load.moly_coated);
       }},
      {"anfdru", "1000000",
       [](const EngineState& s) {
         EXPECT_EQ(s.load.start_pressure_pa, 1000000.0);
         EXPECT_TRUE(s.load.run.start_pressure_on);
         EXPECT_TRUE(s.load.moly_coated);
       }},
      {"molyco", "0.3", [](const EngineState& s) { EXPECT_EQ(s.load.moly_factor, 0.66); }},
      {"molyco", "-0.5", [](const EngineState& s) { EXPECT_EQ(s.load.moly_factor, 0.5); }},
      {"bulkdn", "-0.9", [](const EngineState& s) { EXPECT_EQ(s.load.powder_bulk_density, 0.0); }},
      {"maxzul", "0",
       [](const EngineState& s) {
         EXPECT_EQ(s.load.max_permitted_pressure_mpa, 0.0);
         EXPECT_EQ(s.powder_table.target_peak_pressure_mpa, 350.0);  // left as it was
       }},
      {"maxzul", "480", [](const EngineState& s) { EXPECT_EQ(s.powder_table.target_peak_pressure_mpa, 420.0); }},
      {"ausinn", "1",
       [](const EngineState& s) {
         EXPECT_TRUE(s.load.tail_checked);
         // ausinn 1 marks the tail as checked but is not a boat tail, so no tail cone length is
         // subtracted.
         EXPECT_EQ(s.load.bearing_seating_depth_in, s.load.seating_depth_in);  // only a boat tail counts
       }},
      {"friyes", "-1",
       [](const EngineState& s) {
         EXPECT_TRUE(s.load.bore_friction_on);
         // friyes -1 turns bore friction on and sets the high step resolution.
         EXPECT_EQ(s.load.step_resolution, StepResolution::High);
       }},
  };
  for (const Case& c : cases) {
    set_starting_load(state, notifier);
    // A known target, so a read that leaves the target alone shows as 350.
    state.powder_table.target_peak_pressure_mpa = 350.0;
    notifier = RecordingNotifier{};
    // molydo is set to 1 in every case, so the anfdru cases can show moly_coated following the
    // start pressure.
    std::string text = with_value(kCompleteLoad, "molydo", "1");
    put(path, with_value(text, c.key, c.value));
    // Labels every failure of the case with its key and value.
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    EXPECT_TRUE(read(path));
    c.check(state);
  }
}

TEST_F(LoadFile, MaximumPressureSetsTheTargetAndItsBoxes) {
  const fs::path path = at("data/max.dat");
  // 480 MPa fills the boxes in bar and psi: 480 x 10 = 4800.0 bar, and 480 x 145.04 gives about
  // 69618 psi. The target itself becomes 420.
  put(path, with_value(kCompleteLoad, "maxzul", "480"));
  ASSERT_TRUE(read(path));
  EXPECT_EQ(state.powder_table.target_peak_pressure_mpa, 420.0);
  EXPECT_EQ(notifier.text_of("zul_P(0)"), "4800.0");  // bar
  EXPECT_EQ(notifier.text_of("zul_P(1)"), "69618");
  // A negative maximum shows " ?" in both boxes.
  put(path, with_value(kCompleteLoad, "maxzul", "-1"));
  ASSERT_TRUE(read(path));
  EXPECT_EQ(notifier.text_of("zul_P(0)"), " ?");
  EXPECT_EQ(notifier.text_of("zul_P(1)"), " ?");
}

TEST_F(LoadFile, CoefficientRowsEndAtTheFirstCoefficientNotAboveZero) {
  const fs::path path = at("data/bc.dat");
  // Row one is valid with 2500 fps. mulbc3 and trvel2 are inserted into the dimensions section,
  // but mulbc2 is missing and reads as 0, so the rows end after row one.
  std::string text = with_value(kCompleteLoad, "mulbc1", "0.3");
  text = with_value(text, "trvel1", "2500");
  text.insert(text.find("c1icao="), "mulbc3= .25\r\ntrvel2= 1800\r\n");  // no mulbc2
  put(path, text);
  ASSERT_TRUE(read(path));
  ASSERT_EQ(state.load.bullet_bc_table.size(), 1u);
  EXPECT_EQ(state.load.bullet_bc_table[0].coefficient, 0.3);
  // The last row's velocity limit is 0 even though trvel1 was 2500.
  EXPECT_EQ(state.load.bullet_bc_table[0].velocity_limit_fps, 0.0);
  // The first row's coefficient wins over c1icao's .507.
  EXPECT_EQ(state.load.bullet_bc_icao, 0.3f);
}

TEST_F(LoadFile, CommentLineBreaksAndLengthLimit) {
  CurrentLoad& l = state.load;
  // Every kind of line break is stored as one "¬" and read back as CR LF.
  l.load_comment = "a\r\nb\nc\rd";
  // The stored text uses the two-byte form of the mark, while the file on disk holds the one-byte
  // form, as the round-trip test checks.
  EXPECT_EQ(stored_load_comment(l.load_comment), "a\xC2\xAC" "b\xC2\xAC" "c\xC2\xAC" "d");
  l.load_comment = std::string(300, 'x');
  // The stored comment is cut to 255 characters.
  EXPECT_EQ(stored_load_comment(l.load_comment), std::string(255, 'x'));

  const fs::path path = at("data/comment.dat");
  // A lone LF and a lone CR each come back as CR LF after writing and reading.
  l.load_comment = "a\nb\rc";
  ASSERT_TRUE(write_load_file(path, l, extras, LanguageTexts(), notifier));
  l.load_comment.clear();
  ASSERT_TRUE(read(path));
  EXPECT_EQ(l.load_comment, "a\r\nb\r\nc");
}

// ---------------------------------------------------------------- the powder of the file

TEST_F(LoadFile, PowderOfTheFileIsCheckedAgainstThePowderList) {
  const fs::path path = at("data/powder.dat");
  put(path, kCompleteLoad);
  // Columns one to eight hold the same values as the file's exwarm, kappax, powden, abkof0,
  // prodeg, limiz1, abkof1 and bulkdn, so a record equal to the file gives no message.
  PowderRecordRow same{};
  same[0] = "DH-R 388";
  same[1] = "3935";
  same[2] = "1.231";
  same[3] = "1.61";
  same[4] = ".388";
  same[5] = "1.4217";
  same[6] = ".595";
  same[7] = "2.1342";
  same[8] = ".93";
  PowderRecordRow other = same;
  // Changes only the column holding the file's abkof0, enough for the mismatch warning.
  other[4] = ".400";
  std::string looked_up;
  PowderRecordRow answer = same;
  // Records the name asked for and returns answer by reference, so changing answer between reads
  // changes the result.
  find_powder = [&](std::string_view name) {
    looked_up = name;
    return std::optional<PowderRecordRow>(answer);
  };

  ASSERT_TRUE(read(path));
  EXPECT_EQ(looked_up, "DH-R 388");
  EXPECT_TRUE(notifier.messages.empty());

  answer = other;
  notifier = RecordingNotifier{};
  ASSERT_TRUE(read(path));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].title, "<msg75> : <flfdial9>");
  // The mismatch warning names the powder, two tagged lines, and one indented line for the
  // differing value.
  EXPECT_EQ(notifier.messages[0].text, "DH-R 388\n<msg61>\n<msg66>\n  - <txt112>");
  // The load keeps the file's values, not the record's.
  EXPECT_EQ(state.load.powder_burning_coefficient, 0.388);
}

TEST_F(LoadFile, PowderBoxLookupIgnoresBlanksAndLetterCase) {
  ComponentTable powders;
  PowderRecordRow first{};
  first[0] = "DH-S 412";
  PowderRecordRow second{};
  second[0] = "dh-r 388";
  // Only column four is set, to the file's abkof0; the other columns are empty, so this listed
  // powder still differs from the load.
  second[4] = ".388";
  powders.records = {first, second};
  ComponentList list;
  list.items = {{"DH-S 412", 0}, {"dh-r 388", 1}, {"Broken", 7}};
  // Each list item pairs a shown name with a record index into the table.
  const PowderLookup lookup = powder_lookup_in(powders, list);
  ASSERT_TRUE(lookup("  DH-R 388 ").has_value());
  EXPECT_EQ((*lookup("DH-R 388"))[4], ".388");
  EXPECT_FALSE(lookup("DH-R 389").has_value());
  // Index 7 lies past the two records, so the lookup answers none instead of reading beyond the
  // table.
  EXPECT_FALSE(lookup("broken").has_value());  // an entry pointing past the table

  find_powder = lookup;
  const fs::path path = at("data/listed.dat");
  put(path, kCompleteLoad);
  ASSERT_TRUE(read(path));
  ASSERT_EQ(notifier.messages.size(), 1u);  // listed, but its values differ from the load's
  EXPECT_EQ(notifier.messages[0].title, "<msg75> : <flfdial9>");
}

// ---------------------------------------------------------------- malformed input

TEST_F(LoadFile, GarbageNumbersHugeValuesAndBinaryFilesDoNotHurt) {
  const fs::path path = at("data/bad.dat");
  // Garbage in every number: each reads as its leading number or 0.
  std::string garbage = with_value(kCompleteLoad, "laflen", "abc");
  // Too large for a double: read as 0, not infinity.
  garbage = with_value(garbage, "kalzug", "1e999999");
  garbage = with_value(garbage, "bulgew", "--5");
  garbage = with_value(garbage, "powden", "0");
  // Inner blanks are skipped and the trailing letters ignored, so " 7 3 .5xyz" reads as 73.5.
  garbage = with_value(garbage, "powwht", " 7 3 .5xyz");
  put(path, garbage);
  EXPECT_TRUE(read(path));
  EXPECT_EQ(state.load.barrel_length_in, 0.0);
  EXPECT_EQ(state.load.groove_diameter_in, 0.0);
  EXPECT_EQ(state.load.bullet_mass_grains, 0.0);
  EXPECT_EQ(state.load.charge_mass_grains, 73.5);
  // powden 0 must not put a non-finite value into any derived field.
  EXPECT_TRUE(all_finite(state.load));

  // A value of 1 MB: the name is cut to what the read buffer holds.
  put(path, with_value(kCompleteLoad, "pattyp", std::string(1 << 20, 'N')));
  // The name keeps 511 characters of the one-megabyte value.
  EXPECT_TRUE(read(path));
  EXPECT_EQ(state.load.cartridge_name, std::string(511, 'N'));

  // A binary file: every key missing, one warning, the settings load.
  put_settings_load();
  std::string binary;
  // 7919 is odd, so each run of 256 bytes holds every byte value once, which puts CR, LF, "[" and
  // "=" bytes in the file.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  put(path, binary);
  notifier = RecordingNotifier{};
  EXPECT_FALSE(read(path));
  // The settings load has the sample's powder, and find_powder is empty, so it adds the powder
  // warning.
  EXPECT_EQ(notifier.messages.size(), 2u);  // the missing key, then the settings load's powder check
  EXPECT_EQ(state.load.cartridge_name, "Settings Cartridge");
}

TEST_F(LoadFile, ZeroFieldsPutNoInfiniteValueIntoTheLoad) {
  const fs::path path = at("data/zero.dat");
  std::string text = kCompleteLoad;
  for (const char* key : {"laflen", "patlan", "bullen", "hullen", "kalzug", "bulgew", "sebert", "volful",
                          "wirkqu", "brennr", "gesweg", "conlen", "condia", "condid", "maxzul", "limiz1",
                          "abkof0", "abkof1", "exwarm", "kappax", "powden", "prodeg", "powwht", "bulkdn"}) {
    text = with_value(text, key, "0");
  }
  put(path, text);
  state.constants.water_density = 0.0;  // the divisor of every capacity
  EXPECT_TRUE(read(path));
  EXPECT_TRUE(all_finite(state.load));
  EXPECT_EQ(state.load.run.free_volume_m3, 0.0);
  EXPECT_EQ(state.charge_window.fill_text, "?????");
}

// Every number key of the file, the shape keys and every coefficient row among them.
constexpr const char* kNumberKeys[] = {
    "laflen", "patlan", "bullen", "hullen", "kalzug", "bulgew", "sebert", "volful", "wirkqu", "wirktr",
    "brennr", "gesweg", "conlen", "condia", "condid", "buldia", "ausinn", "sdepth", "friyes", "fripas",
    "molyco", "molydo", "mulbc1", "trvel1", "c1icao", "maxzul", "limiz1", "abkof0", "abkof1", "exwarm",
    "kappax", "powden", "prodeg", "powtmp", "powwht", "anfdru", "anfpul", "bulkdn"};
// Keys absent from the sample, added to the dimensions section so the extreme numbers reach every
// coefficient row and shape key too.
constexpr const char* kAddedNumberKeys[] = {"mulbc2", "trvel2", "mulbc3", "trvel3", "mulbc4", "trvel4",
                                            "mulbc5", "l1_in",  "Shape",  "caswht", "ZZ_no",  "Polyg"};

// Each extreme number text goes into every number key at once. The read's result is ignored,
// because a text that counts as missing switches to the settings load. The read must still leave
// finite values, a positive coefficient, a temperature within range, and whole numbers inside 16
// bits.
TEST_F(LoadFile, ExtremeNumbersInEveryKeyGiveFiniteValuesWithinRange) {
  const fs::path path = at("data/extreme.dat");
  const fs::path saved = at("data/saved.dat");
  put_settings_load();
  for (const std::string& number : test::extreme_number_texts()) {
    SCOPED_TRACE("every number key = \"" + number + "\"");
    std::string text = kCompleteLoad;
    for (const char* key : kNumberKeys) text = with_value(text, key, number);
    std::string added;
    for (const char* key : kAddedNumberKeys) added += std::string(key) + "=" + number + "\r\n";
    // Inserted before the charge header so the keys belong to the dimensions section.
    text.insert(text.find("[chargedata]"), added);
    put(path, text);
    set_starting_load(state, notifier);
    notifier = RecordingNotifier{};
    read(path);  // an empty value is a missing key: then the settings load
    const CurrentLoad& l = state.load;
    EXPECT_TRUE(all_finite(l));
    EXPECT_GT(l.bullet_bc_icao, 0.0f);
    EXPECT_TRUE(l.powder_temperature_c >= -30 && l.powder_temperature_c <= 40);
    // The tail type and the shape, groove and profile numbers must each fit a signed 16-bit
    // integer.
    for (int whole : {static_cast<int>(l.bullet_tail_type), extras.case_shape.case_shape_code,
                      extras.bore_profile.bore_groove_count, extras.bore_profile.bore_profile_type}) {
      EXPECT_TRUE(whole >= -32768 && whole <= 32767) << whole;
    }

    // What was read is stored in a form the reader takes back unchanged.
    const CurrentLoad first = l;
    const LoadFileExtras first_extras = extras;
    ASSERT_TRUE(write_load_file(saved, l, extras, LanguageTexts(), notifier));
    ASSERT_TRUE(read(saved));
    expect_same_load(state.load, first);
    EXPECT_EQ(extras.case_shape, first_extras.case_shape);
    EXPECT_EQ(extras.bore_profile, first_extras.bore_profile);
  }
}

TEST_F(LoadFile, ACoefficientTooLargeForSinglePrecisionCountsAsNone) {
  const fs::path path = at("data/bc.dat");
  // 129 digits: a finite double, but infinite as the float the load keeps.
  const std::string huge(129, '9');
  // mulbc1 = 0 ends the rows at once and c1icao is too large for a float, so both the ICAO
  // coefficient and the one row fall back to 4.5.
  put(path, with_value(with_value(kCompleteLoad, "mulbc1", "0"), "c1icao", huge));
  ASSERT_TRUE(read(path));
  EXPECT_EQ(state.load.bullet_bc_icao, 4.5f);
  ASSERT_EQ(state.load.bullet_bc_table.size(), 1u);
  EXPECT_EQ(state.load.bullet_bc_table[0].coefficient, 4.5);

  // A row with such a coefficient ends the rows like one that is not positive.
  put(path, with_value(kCompleteLoad, "mulbc1", huge));
  // Here c1icao keeps its .507, which becomes the ICAO coefficient, while the table is left with
  // one row.
  ASSERT_TRUE(read(path));
  EXPECT_FLOAT_EQ(state.load.bullet_bc_icao, 0.507f);
  EXPECT_EQ(state.load.bullet_bc_table.size(), 1u);
}

TEST_F(LoadFile, MissingFileWarnsWithItsPath) {
  put_settings_load();
  const fs::path path = at("data/nowhere.dat");
  EXPECT_FALSE(read(path));
  ASSERT_FALSE(notifier.messages.empty());
  // A file that cannot be read gives the same tagged warning as a missing key, naming the path.
  EXPECT_EQ(notifier.messages[0].text, "<msg185>" + path.string() + "\n<msg197>");
  EXPECT_EQ(state.load.cartridge_name, "Settings Cartridge");
}

// Reading the settings file itself with a key missing warns and beeps once only; the reader does
// not turn to the settings file a second time.
TEST_F(LoadFile, IncompleteSettingsFileIsReadOnce) {
  put(files.settings_file, without_key(kCompleteLoad, "gesweg"));
  state.results_valid = true;
  EXPECT_FALSE(read(files.settings_file));
  EXPECT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.beeps, 1);
  EXPECT_FALSE(state.results_valid);
  EXPECT_FALSE(state.filling_controls);
  // What came before the missing key stays in the load.
  EXPECT_EQ(state.load.effective_case_capacity_grains, 79.8);
}

// ---------------------------------------------------------------- saving safely

TEST_F(LoadFile, FailedSaveKeepsTheOldFileAndWarnsOnce) {
  // Three saves must fail: into a folder that does not exist, onto a path that is a folder, and
  // over a write-protected file.
  const fs::path existing = at("data/keep.dat");
  put(existing, kCompleteLoad);
  make_write_protected(existing);
  fs::create_directories(at("data/folder.dat"));
  // Each warning names its own reason: only a protected file is called so.
  const std::pair<fs::path, std::string> cases[] = {
      {at("no such folder/load.dat"), "<msg191><msg913>: " + std::generic_category().message(ENOENT)},
      {at("data/folder.dat"), "<msg191><msg905>"},
      {existing, "Error file is write protected"}};
  // Each failure gives exactly one message, titled with the path and holding the path, CR LF and
  // the reason.
  for (const auto& [path, reason] : cases) {
    notifier = RecordingNotifier{};
    // texts is tagged here, so the reasons appear as tags.
    EXPECT_FALSE(write_load_file(path, state.load, extras, texts, notifier)) << path;
    ASSERT_EQ(notifier.messages.size(), 1u) << path;
    EXPECT_EQ(notifier.messages[0].title, path.string());
    EXPECT_EQ(notifier.messages[0].text, path.string() + "\r\n" + reason);
  }
  EXPECT_FALSE(fs::exists(at("no such folder")));
  EXPECT_TRUE(fs::is_directory(at("data/folder.dat")));
  // The protected file keeps its old contents byte for byte.
  EXPECT_EQ(get(existing), kCompleteLoad);
  // No temporary file is left behind.
  std::size_t entries = 0;
  // Only keep.dat and folder.dat may remain in data/.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(at("data"))) ++entries;
  EXPECT_EQ(entries, 2u);
}

TEST_F(LoadFile, TextsThatWouldBreakTheFileAreMadeSafe) {
  const fs::path path = at("data/texts.dat");
  // A name holding a line break and a section header, and a primer name ending in a control
  // character; each CR and each LF is written as a blank.
  state.load.cartridge_name = "line one\r\n[chargedata]\r\npulver=forged";
  state.load.additional.primer_name = std::string("bell\x07", 5);
  ASSERT_TRUE(write_load_file(path, state.load, extras, LanguageTexts(), notifier));
  EXPECT_TRUE(notifier.messages.empty());
  ASSERT_TRUE(read(path));
  EXPECT_EQ(state.load.cartridge_name, "line one  [chargedata]  pulver=forged");
  // The injected pulver line did not become a key, so the powder name is still the file's.
  EXPECT_EQ(state.load.powder_name, "DH-R 388");
  // The control character became a blank, which was then dropped from the end.
  EXPECT_EQ(state.load.additional.primer_name, "bell");
}

TEST_F(LoadFile, NamesSurviveReadSaveAndReadUnchanged) {
  const fs::path path = at("data/names.dat");
  // Each stored name gives the bytes to write, the text expected after reading, and whether the
  // file is Windows-1252.
  for (const test::StoredName& name : test::stored_names()) {
    SCOPED_TRACE(name.what);
    std::string text = with_value(kCompleteLoad, "pattyp", name.bytes);
    text = with_value(text, "bultyp", name.bytes);
    text = with_value(text, "pulver", name.bytes);
    // A key the load does not save makes the file Windows-1252 (a lone E9 is not UTF-8).
    if (name.windows_1252) text.insert(text.find("[metrics]"), "labfil=caf\xE9\r\n");
    // The same name goes into the cartridge, bullet and powder keys, to check all three text
    // paths.
    put(path, text);
    ASSERT_TRUE(read(path));
    EXPECT_EQ(state.load.cartridge_name, name.text);

    // Into a new file, and over the file it came from.
    for (const fs::path& target : {at("data/new.dat"), path}) {
      // Removed on every pass, so the first target is always written as a new file, while the
      // second overwrites the file that was read.
      fs::remove(at("data/new.dat"));
      ASSERT_TRUE(write_load_file(target, state.load, extras, LanguageTexts(), notifier));
      set_starting_load(state, notifier);
      ASSERT_TRUE(read(target));
      EXPECT_EQ(state.load.cartridge_name, name.text) << target;
      EXPECT_EQ(state.load.bullet_name, name.text) << target;
      EXPECT_EQ(state.load.powder_name, name.text) << target;
    }
  }
}

TEST_F(LoadFile, ControlCharactersReadAsTheBlanksASaveStores) {
  const fs::path path = at("data/controls.dat");
  // Control characters in several text keys; the primer line is inserted after bulkdn, inside the
  // charge section.
  std::string text = with_value(kCompleteLoad, "pattyp", "A\x01" "B\x1B" "C\x7F");
  text = with_value(text, "pulver", "\x02powder\x03");
  text = with_value(text, "commen", "one\x0Btwo\xC2\xACthree\xC2\x85");
  text = with_value(text, "pmetho", "Piezo\x06");
  text.insert(text.find("\r\n", text.find("bulkdn")) + 2, "primer=Fed\x0C" "215\r\n");
  put(path, text);
  ASSERT_TRUE(read(path));
  const CurrentLoad shown = state.load;
  // Each control character reads as a blank; blanks left at the start or end are dropped.
  EXPECT_EQ(shown.cartridge_name, "A B C");
  EXPECT_EQ(shown.powder_name, "powder");
  // The vertical tab becomes a blank, the stored mark becomes CR LF, and the trailing bytes are
  // dropped.
  EXPECT_EQ(shown.load_comment, "one two\r\nthree");
  EXPECT_EQ(shown.pressure_method, "Piezo");
  EXPECT_EQ(shown.additional.primer_name, "Fed 215");
  EXPECT_EQ(notifier.text_of("HVolDat"), "A B C");

  // The blanks are what a save stores, so writing and reading again gives the same load.
  ASSERT_TRUE(write_load_file(path, state.load, extras, LanguageTexts(), notifier));
  ASSERT_TRUE(read(path));
  expect_same_load(state.load, shown);
}

// ---------------------------------------------------------------- opening

TEST_F(LoadFile, OpeningSetsTheStemOnlyAfterACompleteRead) {
  // A failed open leaves the file stem and the settings file's labfil as they were.
  put_settings_load();
  files.load_file_stem = "old.";
  const fs::path bad = at("data/bad.dat");
  put(bad, without_key(kCompleteLoad, "pulver"));
  LoadFileContext c = context();
  EXPECT_FALSE(open_load_file(bad, c));
  EXPECT_EQ(files.load_file_stem, "old.");
  EXPECT_EQ(read_ini_value("startup", "labfil", files.settings_file), "");

  const fs::path good = at("data/a.dat");
  put(good, kCompleteLoad);
  EXPECT_TRUE(open_load_file(good, c));
  // After a complete read, the stem is the path without its extension but with the dot, and labfil
  // in the settings file is set to the same.
  EXPECT_EQ(files.load_file_stem, at("data/a.").string());
  EXPECT_EQ(read_ini_value("startup", "labfil", files.settings_file), at("data/a.").string());
  // The window caption shows the file name after the program name.
  EXPECT_EQ(notifier.text_of("Caption"), "Dravenhol   [a.dat]");
}

TEST_F(LoadFile, ClearAdditionalLoadDataEmptiesAllElevenTexts) {
  // Eleven distinct texts, so any one that is not cleared shows up.
  AdditionalLoadData data{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
  clear_additional_load_data(data);
  for (const std::string* text : {&data.primer_name, &data.primer_lot, &data.powder_lot, &data.bullet_lot,
                                  &data.case_manufacturer, &data.measured_velocity, &data.measured_velocity_sd,
                                  &data.measured_velocity_unit, &data.measured_pressure,
                                  &data.measured_pressure_sd, &data.measured_pressure_unit}) {
    EXPECT_EQ(*text, "");
  }
}

}  // namespace
}  // namespace dravenhol
