// A fresh folder per test for the file tests, removed afterwards, with plain
// byte access that does not go through the code under test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace dravenhol::testing_support {

class TempFolderTest : public ::testing::Test {
 protected:
  // The folder name joins the suite name, the test name and a random number, so each test works in
  // a folder of its own.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("dravenhol-") + info->test_suite_name() + "-" + info->name() + "-" +
               std::to_string(random()));
    std::filesystem::create_directories(folder_);
  }

  // Errors land in ec and are ignored, so removing a folder that is already gone or only partly
  // removable never throws.
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path at(std::string_view name) const { return folder_ / name; }

  // The file is written in binary mode with truncation, so line ends pass through untranslated.
  // Write errors are not reported.
  static void put(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Returns the whole file as raw bytes; a file that cannot be opened reads as empty.
  static std::string get(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Only the write bits are removed, so get can still read the file afterwards.
  static void make_write_protected(const std::filesystem::path& path) {
    using std::filesystem::perms;
    std::filesystem::permissions(path, perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
  }

  std::filesystem::path folder_;
};

}  // namespace dravenhol::testing_support
