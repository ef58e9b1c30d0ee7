// The harness as tests call it: a process with arguments. SHOTCALC_PATH is
// set by the build for every test program.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

namespace dravenhol::test {

struct ShotcalcResult {
  int exit_code;
  std::string out;
};

inline ShotcalcResult run_shotcalc(const std::string& args) {
  const std::string command = std::string(SHOTCALC_PATH) + " " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ShotcalcResult result{-1, {}};
  if (!pipe) return result;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) result.out += buffer;
  const int status = pclose(pipe.release());
  result.exit_code = WEXITSTATUS(status);
  return result;
}

}  // namespace dravenhol::test
