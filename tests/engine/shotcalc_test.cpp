// The harness as tests and benchmarks call it: a process with arguments.
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Result {
  int exit_code;
  std::string out;
};

Result run(const std::string& args) {
  const std::string command = std::string(SHOTCALC_PATH) + " " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  Result result{-1, {}};
  if (!pipe) return result;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) result.out += buffer;
  const int status = pclose(pipe.release());
  result.exit_code = WEXITSTATUS(status);
  return result;
}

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

  const Result stuck = run("--set bore_friction_on=1 --set friction_pressure_pa=3e7 --set charge_mass_grains=6 "
                           "--set start_pressure_pa=5e5");
  EXPECT_EQ(stuck.exit_code, 1);
  EXPECT_NE(stuck.out.find("\"phase\": \"End_N_Brs\""), std::string::npos) << stuck.out;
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
