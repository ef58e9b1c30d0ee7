// Records which hooks of the rest of the program a calculation used.
#pragma once

#include <vector>

#include "engine/calculation.h"

namespace dravenhol::test {

class CountingServices : public RunServices {
 public:
  void write_transfer_file() override { ++transfer_writes; }
  void save_settings() override { ++settings_saves; }
  void build_load_title_line() override { ++title_lines; }
  void run_powder_table() override { ++powder_tables; }
  void set_timer_enabled(bool enabled) override { timer.push_back(enabled); }
  void unload_quick_start() override { ++quick_start_unloads; }
  int transfer_writes = 0;
  int settings_saves = 0;
  int title_lines = 0;
  int powder_tables = 0;
  int quick_start_unloads = 0;
  std::vector<bool> timer;
};

}  // namespace dravenhol::test
