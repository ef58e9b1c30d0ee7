// The harness as tests and benchmarks call it: a process with arguments.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_shotcalc.h"

namespace {

using Result = dravenhol::test::ShotcalcResult;

Result run(const std::string& args) { return dravenhol::test::run_shotcalc(args); }

TEST(Shotcalc, StartingLoadGivesJson) {
  const Result r = run("");
  EXPECT_EQ(r.exit_code, 0);
  for (const char* key : {"\"ok\": true", "\"peak_pressure_mpa\": ", "\"muzzle_velocity_mps\": ", "\"peak_index\": ",
                          "\"barrel_time_ms\": ", "\"grain_split_index\": ", "\"peak_pressure_state\": "}) {
    EXPECT_NE(r.out.find(key), std::string::npos) << key << " in " << r.out;
  }
}

TEST(Shotcalc, OverridesChangeTheShot) {
  const Result base = run("--set start_pressure_pa=5e5");
  const Result more = run("--set start_pressure_pa=5e5 --set charge_mass_grains=75 --set step_resolution=1");
  EXPECT_EQ(more.exit_code, 0);
  EXPECT_NE(base.out, more.out);
}

TEST(Shotcalc, CourseAsCsv) {
  const Result r = run("--course");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.rfind("index,travel_m,velocity_mps,pressure_pa,burnt_fraction,time_s,base_pressure_pa\n0,0,", 0), 0u);
}

TEST(Shotcalc, FailuresNameCheckOrPhase) {
  const Result check = run("--set charge_mass_grains=0");
  EXPECT_EQ(check.exit_code, 1);
  EXPECT_NE(check.out.find("\"failed_check\": \"charge\""), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("\"focus\": \"MPgn\""), std::string::npos);
  // The refusal says why, in the English texts: the charge box's caption and the message.
  EXPECT_NE(check.out.find("\"text\": \"Charge: "), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find("\"text\": \": \""), std::string::npos) << check.out;

  const Result stuck = run("--set bore_friction_on=1 --set friction_pressure_pa=3e7 --set charge_mass_grains=6 "
                           "--set start_pressure_pa=5e5");
  EXPECT_EQ(stuck.exit_code, 1);
  EXPECT_NE(stuck.out.find("\"phase\": \"End_N_Brs\""), std::string::npos) << stuck.out;
}

// A refusal names the box by its caption and says why, as the window does:
// the cartridge window's red box shows its limits, the charge window's start
// pressure box is named with its limits.
TEST(Shotcalc, RefusalsNameTheBoxAndSayWhy) {
  struct Case {
    const char* args;
    const char* check;
    const char* focus;
    const char* text;
  };
  const Case cases[] = {
      {"--set bullet_mass_grains=0", "cartridge", "Bwgn", "Bullet mass: 0.0 Grains\\nThis value lies outside"},
      {"--set case_capacity_grains=-1", "cartridge", "Volfgn", "Case capacity (brim): -1.000 Grains H2O\\nThis"},
      {"--set barrel_length_in=0", "cartridge", "Llenz", "Barrel length: 0.0 Inches\\nThis value lies outside"},
      {"--set bullet_name=?", "cartridge", "Bnam", "Bullet: No record is selected."},
      {"--set start_pressure_pa=-1e5", "charge", "ini_press1", "Shot-start pressure: -1.0 bar\\nThis value lies"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.exit_code, 1) << c.args;
    EXPECT_NE(r.out.find("\"failed_check\": \"" + std::string(c.check) + "\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"focus\": \"" + std::string(c.focus) + "\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"text\": \"" + std::string(c.text)), std::string::npos) << r.out;
  }
  EXPECT_NE(run("--set bullet_mass_grains=0").out.find("Max: 1543230.0\\r\\nMin: 1.0\""), std::string::npos);
  // A tail cone the bullet shape window's OK refuses: wider than the bullet,
  // inverted, without length. A flat base takes any cone values.
  for (const char* cone : {"--set tail_cone_small_diameter_mm=20", "--set tail_cone_large_diameter_mm=7.85",
                           "--set tail_cone_small_diameter_mm=7.5 --set tail_cone_large_diameter_mm=7",
                           "--set tail_cone_length_mm=0"}) {
    const Result r = run(cone);
    EXPECT_EQ(r.exit_code, 1) << cone;
    EXPECT_NE(r.out.find("\"failed_check\": \"tail\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"text\": \"These values are not possible: every dimension"), std::string::npos) << r.out;
  }
  EXPECT_EQ(run("--set tail_cone_large_diameter_mm=7.84").exit_code, 0);
  EXPECT_EQ(run("--set bullet_tail_type=0 --set tail_cone_small_diameter_mm=20").exit_code, 0);
  // Below 1 MPa and from 0 up the shot runs without a start pressure.
  EXPECT_EQ(run("--set start_pressure_pa=0").exit_code, 0);
}

TEST(Shotcalc, BadArgumentsAreClearErrors) {
  for (const char* args : {"--set no_such_field=1", "--set charge_mass_grains=abc", "--set charge_mass_grains",
                           "--set step_resolution=5", "--bogus"}) {
    const Result r = run(args);
    EXPECT_EQ(r.exit_code, 2) << args;
    EXPECT_NE(r.out.find("shotcalc: "), std::string::npos) << args;
  }
}

}  // namespace

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

int dropped_of(const std::string& out) {
  const auto at = out.find("\"dropped\": ");
  return at == std::string::npos ? -1 : std::stoi(out.substr(at + 11));
}

TEST(Shotcalc, PowderTableOfTheShippedFile) {
  const std::string file = std::string(DRAVENHOL_SOURCE_DIR) + "/data/powders/dravnfw.pro";
  // Thirteen shipped powders have a burning-rate coefficient from 0.30 to 0.50, both ends included.
  const std::string window = " --set powder_table_ba_min=0.3 --set powder_table_ba_max=0.486";
  const Result r = run("--powder-table " + file + " --mode 0 --set target_peak_pressure_mpa=360" + window +
                       " --set powder_table_min_load_ratio_percent=29");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("\"criteria\": {\"search_mode\": 0, \"target_peak_pressure_mpa\": 360,"), std::string::npos)
      << r.out;
  EXPECT_EQ(dropped_of(r.out), 0);
  EXPECT_EQ(count_of(r.out, "{\"name\": \"DH-"), 13) << r.out;
  EXPECT_EQ(count_of(r.out, "\"peak_pressure_pa\": 360000000,"), 13);
  EXPECT_NE(r.out.find("{\"name\": \"DH-M 300\""), std::string::npos);
  EXPECT_NE(r.out.find("{\"name\": \"DH-B 486\""), std::string::npos);

  // Mode 3 names its second run; every powder counted once, row or dropped.
  const Result low = run("--powder-table " + file + " --mode 3" + window +
                         " --set powder_table_min_load_ratio_percent=95");
  EXPECT_EQ(low.exit_code, 0) << low.out;
  EXPECT_GT(dropped_of(low.out), 0);
  EXPECT_EQ(count_of(low.out, "\"second_charge_kg\": "), 13 - dropped_of(low.out)) << low.out;
}

// A powder file that cannot be read is named in words; one without a powder,
// or with powders whose values the charge check refuses, says so as the
// table's text view does.
TEST(Shotcalc, PowderTableFilesSayWhatTheyHold) {
  const Result missing = run("--powder-table /nonexistent/powders.pro --mode 0");
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_NE(missing.out.find("File /nonexistent/powders.pro"), std::string::npos) << missing.out;
  EXPECT_NE(missing.out.find("File not found"), std::string::npos) << missing.out;

  const std::string folder = testing::TempDir();
  const auto write = [&](const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
  };
  const Result empty = run("--powder-table " + write("empty.pro", "; no powder here\r\n\" 0 [pulver]\"\r\n") +
                           " --mode 0");
  EXPECT_EQ(empty.exit_code, 0) << empty.out;
  EXPECT_NE(empty.out.find("\"reasons\": [\"The powder file holds no powder record.\"], \"rows\": []"),
            std::string::npos)
      << empty.out;

  // A heat of explosion of 0.5 kJ/kg: the charge window refuses both powders.
  std::string records = "\" 2 [pulver]\"\r\n";
  for (const char* name : {"Cold A", "Cold B"}) {
    records += "\"" + std::string(name) +
               "\",\"0.5\",\"1.23\",\"1.6\",\"0.5\",\"0.4\",\"0.8\",\"2.7\",\"0.9\",\"\",\"\",\"\",\"\","
               "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
  }
  const Result refused = run("--powder-table " + write("cold.pro", records) + " --mode 0");
  EXPECT_EQ(refused.exit_code, 0) << refused.out;
  EXPECT_NE(refused.out.find("\"reasons\": [\"Powders not computed because a value lies outside the range that the "
                             "calculation can handle (the charge window refuses such a powder): 2.\"]"),
            std::string::npos)
      << refused.out;
  EXPECT_EQ(refused.out.find("No powder reached its target"), std::string::npos);
}

// Two good powders beside two the charge check refuses (a limit z1 of 7, a
// heat of explosion that is no number): in every search mode the reasons say
// how many were refused, and each row says whether it holds a result.
TEST(Shotcalc, RefusedPowdersBesideGoodOnesAreSaidInEveryMode) {
  const std::string path = testing::TempDir() + "/refused.pro";
  std::string text = "; two good powders, two refused\r\n\" 4 [pulver]\"\r\n";
  const std::vector<std::vector<std::string>> records = {
      {"Good 447", "4069", "1.2347", "1.597", "0.4470", "1.4676", "0.600", "2.1683", "0.889"},
      {"Good 388", "3935", "1.2310", "1.610", "0.3880", "1.4217", "0.595", "2.1342", "0.930"},
      {"Zed 400", "3900", "1.2300", "1.600", "0.4000", "1.4000", "7", "2.1000", "0.900"},
      {"Heat 410", "n/a", "1.2300", "1.600", "0.4100", "1.4000", "0.600", "2.1000", "0.900"}};
  for (std::vector<std::string> fields : records) {
    fields.resize(21);
    for (std::size_t k = 0; k < fields.size(); ++k) text += std::string(k ? ",\"" : "\"") + fields[k] + "\"";
    text += "\r\n";
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(text.c_str(), f);
  std::fclose(f);
  const auto row_of = [](const std::string& out, const std::string& name) {
    const auto at = out.find("{\"name\": \"" + name + "\"");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('}', at) - at + 1);
  };
  int rows_with_a_result = 0;
  for (int mode = 0; mode <= 8; ++mode) {
    SCOPED_TRACE(mode);
    const Result r = run("--powder-table " + path + " --mode " + std::to_string(mode) +
                         " --set powder_table_ba_min=0.3 --set powder_table_ba_max=0.5"
                         " --set powder_table_min_load_ratio_percent=29 --set target_muzzle_velocity_mps=850");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find("\"reasons\": [\"Powders not computed because a value lies outside the range that the "
                         "calculation can handle (the charge window refuses such a powder): 2.\""),
              std::string::npos)
        << r.out;
    for (const char* refused : {"Zed 400", "Heat 410"}) {
      EXPECT_NE(row_of(r.out, refused).find("\"has_result\": false}"), std::string::npos) << r.out;
    }
    rows_with_a_result += count_of(r.out, "\"has_result\": true}");
    EXPECT_EQ(count_of(r.out, "\"has_result\": "), count_of(r.out, "{\"name\": ")) << r.out;
  }
  EXPECT_GT(rows_with_a_result, 0);
}

TEST(Shotcalc, PowderTableArgumentsChecked) {
  const std::string file = std::string(DRAVENHOL_SOURCE_DIR) + "/data/powders/dravnfw.pro";
  for (const std::string& args : {"--powder-table " + file + " --mode 9", "--powder-table " + file,
                                  std::string("--powder-table /nonexistent/powders.pro --mode 0"),
                                  "--powder-table " + file + " --mode 0 --set powder_table_ba_min=low"}) {
    EXPECT_EQ(run(args).exit_code, 2) << args;
  }
}
