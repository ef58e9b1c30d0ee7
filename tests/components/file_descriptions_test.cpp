/*
 * Checks describe_file, which reads the file at a path and returns the text shown for it according
 * to a kind number. Load files give a summary of cartridge, bullet mass and name, powder, charge
 * and primer, followed by their comment, or nullopt when a summary key is missing, empty or the
 * file cannot be read. The other kinds give only their comment, with "¬" turned into line breaks
 * except for design data, and an empty string when there is none or the file cannot be read. The
 * fixture's describe writes the bytes to a file in the temporary folder and then describes that
 * file.
 */
#include "components/file_descriptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../base/temp_folder.h"

namespace dravenhol {
namespace {

using testing_support::TempFolderTest;

class FileDescriptionTest : public TempFolderTest {
 protected:
  std::optional<std::string> describe(const std::string& name, const std::string& bytes, int kind) {
    put(at(name), bytes);
    return describe_file(at(name), kind);
  }
};

constexpr const char* kLoad =
    "[startup]\r\ncommen=first line\xC2\xACsecond line\r\n"
    "[metrics]\r\npattyp=.308 Winchester\r\nbulgew= 180.7\r\nbultyp=.308 , 180 , SPSpitzer BT\r\n"
    "[chargedata]\r\npulver=DH-R 388\r\npowwht=   73.125\r\nprimer=LR Magnum\r\n";

TEST_F(FileDescriptionTest, LoadFileShowsItsSummaryAndItsCommentOnSeveralLines) {
  // The mass is cut down to a whole number in the plain form (hence two
  // blanks after the dashes); the charge keeps its first five characters as written.
  EXPECT_EQ(describe("a.dat", kLoad, description_kind::load_file),
            ".308 Winchester --  180grs .308 , 180 , SPSpitzer BT -- DH-R 388 : 73.12 grs -- LR Magnum"
            "\r\nfirst line\r\nsecond line");
}

TEST_F(FileDescriptionTest, LoadFileReadsTheGermanSectionsButThePrimerOnlyFromTheEnglishOne) {
  const std::string german =
      "[abmessungen]\r\npattyp=7x64\r\nbulgew=-0.5\r\nbultyp=.284 , 162\r\n"
      "[treibladung]\r\npulver=DH-R 300\r\npowwht=51\r\nprimer=ignored\r\n";
  // A mass of -0.5 goes down to "-1", which takes the blank's place; the primer in [treibladung]
  // is not taken, so the line ends after "-- ".
  EXPECT_EQ(describe("g.dat", german, description_kind::load_file),
            "7x64 -- -1grs .284 , 162 -- DH-R 300 : 51 grs -- ");
}

TEST_F(FileDescriptionTest, LoadFileNamesAreCutToThirtyFiveCharactersNotBytes) {
  // "é" is two bytes in UTF-8, so cutting by bytes would keep only 33 x.
  const std::string long_name = "\xC3\xA9" + std::string(40, 'x');  // é followed by x
  const std::string text = "[metrics]\r\npattyp=" + long_name + "\r\nbulgew=1\r\nbultyp=b\r\n"
                           "[chargedata]\r\npulver=p\r\npowwht=2\r\n";
  const std::optional<std::string> d = describe("u.dat", text, description_kind::load_file);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->substr(0, d->find(" -- ")), "\xC3\xA9" + std::string(34, 'x'));
}

TEST_F(FileDescriptionTest, LoadFileLackingASummaryKeyLeavesTheBoxAlone) {
  for (const char* key : {"pattyp=", "bulgew=", "bultyp=", "pulver=", "powwht="}) {
    std::string text = kLoad;
    const std::size_t at_key = text.find(key);
    // Erases from the key to the end of its line, including the CR LF.
    text.erase(at_key, text.find("\r\n", at_key) + 2 - at_key);
    EXPECT_EQ(describe("m.dat", text, description_kind::load_file), std::nullopt) << key;
  }
  // An empty value counts as missing.
  std::string empty_value = kLoad;
  // Replaces the 16 characters of "powwht=   73.125" with "powwht=", leaving the key with no
  // value.
  empty_value.replace(empty_value.find("powwht=   73.125"), 16, "powwht=");
  EXPECT_EQ(describe("e.dat", empty_value, description_kind::load_file), std::nullopt);
}

TEST_F(FileDescriptionTest, EachKindShowsItsOwnComment) {
  struct Case {
    const char* name;
    const char* text;
    int kind;
    const char* expected;
  };
  const Case cases[] = {
      // The design program's comment is shown as stored, "¬" included.
      {"d.tfm", "[startup]\r\ncommen=one\xC2\xACtwo\r\n", description_kind::design_data, "one\xC2\xACtwo"},
      {"d2.tfm", "[metrics]\r\npattyp=x\r\n", description_kind::design_data, ""},
      {"r.ref", "[referenz]\r\nLaborierung=lot 4\xC2\xACwarm\r\n", description_kind::reference_curve,
       "lot 4\r\nwarm"},
      {"v.viv", "[VIVACITY]\r\nVIVCOMMNT=fit of\xC2\xAC" "five shots\r\n", description_kind::vivacity_table,
       "fit of\r\nfive shots"},
      {"v2.viv", "[vivacity]\r\nppm 1=.1\r\n", description_kind::vivacity_table, ""},
      // A component file: its comment as Save as offers it, the ";" opening
      // each line dropped, "¬" back to line breaks, lines by hand kept apart.
      {"p.pro", ";Sample powders\xC2\xAC" "illustrative; not measured\r\n\" 0 [pulver]\"\r\n", 7,
       "Sample powders\r\nillustrative; not measured"},
      // In Windows-1252, where "¬" is the byte 0xAC.
      {"b.bul", ";Bullets\r\n;from a 1252 file\xAC" "decoded\r\n\" 0 [bullet]\"\r\n", 5,
       "Bullets\r\nfrom a 1252 file\r\ndecoded"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(c.name, c.text, c.kind), std::optional<std::string>(c.expected)) << c.name;
  }
}

TEST_F(FileDescriptionTest, UnreadableBinaryAndMissingFilesGiveNoDescription) {
  const std::string binary("\x00\x01;[startup]\r\ncommen=x\r\n\xFF", 24);
  for (int kind : {description_kind::design_data, description_kind::reference_curve, 6}) {
    // For kinds other than load files, a binary, missing or folder path gives an empty string
    // rather than nullopt.
    EXPECT_EQ(describe("bin.x", binary, kind), std::optional<std::string>("")) << kind;
    EXPECT_EQ(describe_file(at("missing.x"), kind), std::optional<std::string>("")) << kind;
    EXPECT_EQ(describe_file(folder_, kind), std::optional<std::string>("")) << kind;
  }
  // A load file gives nullopt instead, even when the full load text follows the binary bytes.
  EXPECT_EQ(describe("bin.dat", binary + kLoad, description_kind::load_file), std::nullopt);
  EXPECT_EQ(describe_file(at("missing.dat"), description_kind::load_file), std::nullopt);
}

TEST_F(FileDescriptionTest, PathsStoredWithBackslashesAreFound) {
  const std::string folder_name = folder_.filename().string();
  put(at("c.tfm"), "[startup]\r\ncommen=found\r\n");
  // The stored path uses backslashes between the folders, yet the file is found and its comment
  // returned.
  const std::string stored = folder_.parent_path().string() + "\\" + folder_name + "\\c.tfm";
  EXPECT_EQ(describe_file(stored, description_kind::design_data), std::optional<std::string>("found"));
}

}  // namespace
}  // namespace dravenhol
