// The layers as docs/ARCHITECTURE.md draws them: a core file includes its own
// folder and the folders below it, never one above, a window folder or a
// window file; a window file outside shell/ never includes shell/, the main
// window's folder, which stands above every other window. Core and window
// files are told apart by the build's rule: a name ending in _window, _dialog
// or _widget is window code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "../base/temp_folder.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// Bottom first; the same table stands at the top of docs/ARCHITECTURE.md.
constexpr std::array<std::string_view, 9> kLayers = {
    "base", "engine", "components", "results", "printing", "editors", "input", "calculators", "program"};
// Folders that hold windows (and the program's entry) only; the build leaves
// app/ and companion/ out of the core.
constexpr std::array<std::string_view, 4> kWindowFolders = {"widgets", "shell", "app", "companion"};

// A folder's layer is its index in kLayers, so a larger number is a higher layer, with base at 0.
// A folder not in the table gives nullopt.
std::optional<int> layer_of(std::string_view folder) {
  const auto at = std::find(kLayers.begin(), kLayers.end(), folder);
  if (at == kLayers.end()) return std::nullopt;
  return static_cast<int>(at - kLayers.begin());
}

bool is_window_folder(std::string_view folder) {
  return std::find(kWindowFolders.begin(), kWindowFolders.end(), folder) != kWindowFolders.end();
}

// The pattern is anchored at the end of the name. It is used both for the files being walked and
// for the file part of each include.
bool is_window_file(const std::string& name) {
  static const std::regex window(R"(_(window|dialog|widget)\.(h|cpp)$)");
  return std::regex_search(name, window);
}

// Every include below src that breaks the layers, as "folder/file:line: ..."
// naming both folders.
std::vector<std::string> layer_breaks(const fs::path& src) {
  // Only quoted includes with a folder part match: group 1 is the first path segment and group 2
  // is the rest. Angle-bracket includes and quoted includes without a slash are never checked.
  static const std::regex include(R"(^\s*#\s*include\s+"([^"/]+)/([^"]+)\")");
  std::vector<std::string> breaks;
  std::vector<fs::path> folders;
  // Folders and files are sorted so that breaks come out in a fixed order. The exact expected
  // vector in LayerBreaks depends on that order.
  for (const auto& entry : fs::directory_iterator(src)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder_path : folders) {
    const std::string folder = folder_path.filename().string();
    if (folder == "app" || folder == "companion") continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_path)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    const std::optional<int> own = layer_of(folder);
    for (const fs::path& file : files) {
      const std::string name = file.filename().string();
      const bool window = is_window_file(name);
      // Window files in shell/ are never checked, so they may include anything.
      if (window && folder == "shell") continue;
      const std::string where = folder + "/" + name;
      // A core file in a folder outside kLayers, such as shell/rules.cpp, is reported once and its
      // includes are not read. This also means *own holds a value in the core branch below.
      if (!window && !own) {
        breaks.push_back(where + ": a core file in " + folder + "/, which is no layer of the core");
        continue;
      }
      std::ifstream in(file);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[1].str();
        const std::string at = where + ":" + std::to_string(number) + ": ";
        const std::optional<int> theirs = layer_of(target);
        // A window file is checked only for shell/ includes, so it may include any layer, even a
        // higher one.
        if (window) {
          if (target == "shell") {
            breaks.push_back(at + "window code of " + folder + "/ includes shell/ (" + m[2].str() +
                             "), the main window's folder above it");
          }
        } else if (is_window_file(m[2].str()) || is_window_folder(target)) {
          breaks.push_back(at + folder + "/ includes window code of " + target + "/ (" + m[2].str() + ")");
        } else if (!theirs) {
          breaks.push_back(at + folder + "/ includes " + target + "/, which is no layer of the core");
        } else if (*theirs > *own) {
          breaks.push_back(at + folder + "/ includes " + target + "/, a layer above it");
        }
      }
    }
  }
  return breaks;
}

TEST(Layers, NoFileIncludesALayerAboveItsOwn) {
  // DRAVENHOL_SOURCE_DIR is set by the build. Each layer folder must exist, so a renamed or
  // missing folder fails the test instead of leaving nothing to check.
  const fs::path src = fs::path(DRAVENHOL_SOURCE_DIR) / "src";
  for (std::string_view layer : kLayers) ASSERT_TRUE(fs::is_directory(src / layer)) << layer;
  const std::vector<std::string> breaks = layer_breaks(src);
  std::string all;
  for (const std::string& b : breaks) all += b + "\n";
  EXPECT_TRUE(breaks.empty()) << all;
}

class LayerBreaks : public testing_support::TempFolderTest {
 protected:
  void file(const std::string& rel, std::string_view text) {
    fs::create_directories((folder_ / rel).parent_path());
    put(folder_ / rel, text);
  }
};

TEST_F(LayerBreaks, NameTheFileTheLineAndBothFolders) {
  file("base/format.h", "#pragma once\n#include <string>\n#include \"base/ini.h\"\n");
  file("engine/shot.cpp", "#include \"engine/shot.h\"\n\n#include \"base/format.h\"\n#include \"results/table.h\"\n");
  file("results/table.cpp", "#include \"engine/shot.h\"\n#include \"widgets/value_box_widget.h\"\n");
  file("results/table_window.cpp", "#include \"program/program_state.h\"\n");
  file("program/menu.cpp", "#include \"results/results_window.h\"\n#include \"calculators/recoil.h\"\n");
  file("shell/rules.cpp", "#include \"base/ini.h\"\n");
  file("shell/main_window.cpp", "#include \"shell/toolbar_widget.h\"\n#include \"input/charge_window.h\"\n");
  file("input/charge_window.cpp", "#include \"input/charge_window.h\"\n#include \"shell/main_window.h\"\n");
  file("widgets/box_widget.cpp", "#include \"program/program_state.h\"\n#include \"shell/toolbar_widget.h\"\n");
  file("app/main.cpp", "#include \"shell/main_window.h\"\n");

  EXPECT_EQ(layer_breaks(folder_),
            (std::vector<std::string>{
                "engine/shot.cpp:4: engine/ includes results/, a layer above it",
                "input/charge_window.cpp:2: window code of input/ includes shell/ (main_window.h), the main "
                "window's folder above it",
                "program/menu.cpp:1: program/ includes window code of results/ (results_window.h)",
                "results/table.cpp:2: results/ includes window code of widgets/ (value_box_widget.h)",
                "shell/rules.cpp: a core file in shell/, which is no layer of the core",
                "widgets/box_widget.cpp:2: window code of widgets/ includes shell/ (toolbar_widget.h), the main "
                "window's folder above it",
            }));
}

}  // namespace
}  // namespace dravenhol
