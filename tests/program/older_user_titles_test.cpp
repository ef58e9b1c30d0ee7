// Every window caption and message title made of the program title and a
// language text, read as the program reads them from a user's folder an older
// release made: its files write some of these texts with a leading " - " and
// some without (the powder-table set-up, the free diagram, the primer data,
// the calibre questions), and what the user's file holds wins over the files
// shipped beside the program. Each reads "Dravenhol - text" in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "../base/temp_folder.h"
#include "base/file_dialog_request.h"
#include "base/ini.h"
#include "base/language.h"
#include "base/language_file.h"
#include "base/language_sources.h"
#include "base/numeric_entry.h"
#include "base/window_texts.h"
#include "components/caliber_collection.h"
#include "components/component_file.h"
#include "components/component_tables.h"
#include "components/data_file_commands.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "components/record_lists.h"
#include "editors/cartridge_editor.h"
#include "engine/engine_state.h"
#include "printing/print_commands.h"
#include "recording_notifier.h"
#include "results/course_table.h"
#include "results/diagram_layout.h"
#include "scripted_file_dialog.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;

const char* const kLanguages[] = {"english", "german", "french", "russian"};

// The words a title shows after "Dravenhol - ": the text without the blanks
// and dashes it may start with.
std::string words_of(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" -");
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

struct Title {
  std::string what;
  std::string shown;
  std::string words;  // what the language file says, "" when it says nothing
};

class OlderUserTitles : public testing_support::TempFolderTest {
 protected:
  // The language's file of the older release in the user's folder, the
  // files of this release beside the program.
  void use(const std::string& language) {
    const fs::path user = at("user/lan/dh_" + language + ".lan");
    if (!fs::exists(user)) {
      fs::create_directories(user.parent_path());
      fs::copy_file(fs::path(DRAVENHOL_SOURCE_DIR) / "tests/gui/older_language_files" / user.filename(), user);
    }
    texts = LanguageTexts{};
    texts.shipped_language_folder = std::string(DRAVENHOL_SOURCE_DIR) + "/lan";
    set_language_file(texts, user.string());
    read_language_texts(texts);
    files.base_folder = folder_.string() + "/";
  }
  std::string text(std::string_view section, std::string_view key) const {
    return read_language_text(texts, section, key);
  }
  std::string message(int n) const { return texts.message(n); }

  // The title of the first box a command shows.
  template <typename Command>
  std::string first_title(Command&& command) {
    notifier = RecordingNotifier{};
    notifier.answers = {MessageAnswer::Cancel};
    command();
    return notifier.messages.empty() ? std::string("(no box)") : notifier.messages[0].title;
  }

  std::string cartridge_save_title(const char* name, double bore_area_mm2) {
    CartridgeRecordInput in;
    in.name = name;
    in.values.case_capacity_grains = 56.0;
    in.values.case_length_in = 2.015;
    in.values.groove_diameter_in = 0.308;
    in.values.bore_area_mm2 = bore_area_mm2;
    in.values.cartridge_length_in = 2.81;
    ComponentFileContext c = context();
    return first_title([&] { save_cartridge_record(c, in, 0, false, {}); });
  }

  ComponentFileContext context() { return ComponentFileContext{state, tables, files, notifier, texts}; }

  // Every caption and title with the words it must show.
  std::vector<Title> titles() {
    std::vector<Title> out;
    for (const WindowTextTable& table : window_text_tables()) {
      if (table.caption_rule != CaptionRule::program_title_and_key && table.caption_rule != CaptionRule::product_and_key)
        continue;
      out.push_back({std::string(table.window), read_window_texts(table, texts, state.program_title).caption,
                     words_of(text(table.section, table.caption_key))});
    }
    out.push_back({"collect one calibre (msg198)",
                   caliber_collection_question(texts, state.program_title, ComponentKind::bullet, 0.001, 0.308).title,
                   words_of(message(198)) + "bul" + message(199)});
    out.push_back({"one calibre (msg183)", caliber_filter_question(texts, state.program_title, 0.001, 0.308).title,
                   words_of(message(183))});
    out.push_back({"bore-area estimate (msg75)", cartridge_save_title(".308 New load", 0.0), message(75)});
    out.push_back({"record name too short", cartridge_save_title("308", 47.0), "Info"});
    {
      ComponentList nothing_selected;
      ComponentFileContext c = context();
      out.push_back({"delete without a selection", first_title([&] {
                       delete_component_record(c, false, nothing_selected, nothing_selected,
                                               tables.cartridge_records, at("c.vol"), at("c.vob"), " [patronen]");
                     }),
                     "Info"});
      out.push_back({"record file full (msg27)", first_title([&] { warn_record_file_full(c, "c.vol", 1999); }),
                     words_of(message(27))});
    }
    {
      const std::vector<CheckedBox> boxes = {{"efqmm", "Bore", "mm²", "99999", {0.0f, 100.0f}, "0.00"}};
      const std::optional<BoxRefusal> refusal = check_boxes(boxes, state.program_title, texts);
      out.push_back({"input error (fehlEG)", refusal ? refusal->message.title : "(no refusal)",
                     words_of(text("fastmsg", "fehlEG"))});
    }
    {
      const FileCheckEnv env{notifier, texts, state.program_title, false};
      out.push_back({"file box (msg87)", first_title([&] { check_file_exists(at("none.vol").string(), env); }),
                     words_of(message(87))});
      FileDialogRequest request;
      test::ScriptedDialog script;
      const FileDialogWindow window = script.window();
      FileDialogContext dialog{request, window, env};
      ComponentFileContext c = context();
      open_component_file_command(c, dialog, ComponentKind::powder);
      out.push_back({"open powder file (flfdial7)", script.shown.empty() ? "(no dialog)" : script.shown[0].title,
                     words_of(text("fastmsg", "flfdial7"))});
    }
    out.push_back({"diagram (fdiagr)", build_diagram_model(state, 0, texts, {}).caption,
                   words_of(text("fastmsg", "fdiagr"))});
    out.push_back({"shot course table (ftable)",
                   open_text_view(state.view, false, state.program_title, texts.bore_course_caption_text).caption,
                   words_of(text("fastmsg", "ftable"))});
    out.push_back({"printing page 3 (fwarn16, fwarn17)", print_status_caption(state.program_title, texts, "", true, 3),
                   words_of(text("fastmsg", "fwarn16")) + " 3 " + text("fastmsg", "fwarn17") + "   [" +
                       texts.unnamed_load_text + "]"});
    return out;
  }

  EngineState state;
  ComponentTables tables;
  DataFiles files;
  RecordingNotifier notifier;
  LanguageTexts texts;
};

TEST_F(OlderUserTitles, EveryTitleReadsTheProgramTitleADashAndTheText) {
  std::vector<std::string> wrong;
  std::map<std::string, std::string> english;
  for (const std::string language : kLanguages) {
    use(language);
    for (const Title& t : titles()) {
      if (t.words.empty() || t.shown != "Dravenhol - " + t.words) {
        wrong.push_back(language + " " + t.what + ": \"" + t.shown + "\", words \"" + t.words + "\"");
      }
      if (language == "english") english[t.what] = t.shown;
    }
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});

  // As the user reads them: the texts the older release wrote without a dash.
  EXPECT_EQ(english["FormPsel"], "Dravenhol - Powder table set-up");
  EXPECT_EQ(english["FormGset"], "Dravenhol - Free diagram");
  EXPECT_EQ(english["frmPrimer"], "Dravenhol - Primer and lot data");
  EXPECT_EQ(english["one calibre (msg183)"], "Dravenhol - Cartridges of one calibre");
  EXPECT_EQ(english["collect one calibre (msg198)"], "Dravenhol - Collect one calibre from all *.bul files of a folder");
  EXPECT_EQ(english["bore-area estimate (msg75)"], "Dravenhol - Warning");
  EXPECT_EQ(english["record name too short"], "Dravenhol - Info");
  // And those it wrote with one.
  EXPECT_EQ(english["Form3"], "Dravenhol - Cartridge and bullet");
  EXPECT_EQ(english["FormGun"], "Dravenhol - Weapon");
  EXPECT_EQ(english["input error (fehlEG)"], "Dravenhol - Input error");
}

TEST_F(OlderUserTitles, AUsersOwnWordingWinsAndIsJoinedAlike) {
  use("english");
  const fs::path user = texts.language_file;
  ASSERT_TRUE(write_ini_value("frmpsel", "FormPsel", "My own powder table", user).ok());
  ASSERT_TRUE(write_ini_value("messages", "msg183", "\" - My calibre\"", user).ok());
  // Left empty, the key reads as missing: the shipped text stands.
  ASSERT_TRUE(write_ini_value("frmPrimer", "frmPrimer", "", user).ok());
  use("english");
  EXPECT_EQ(read_window_texts("FormPsel", texts, state.program_title).caption, "Dravenhol - My own powder table");
  EXPECT_EQ(caliber_filter_question(texts, state.program_title, 0.001, 0.308).title, "Dravenhol - My calibre");
  EXPECT_EQ(read_window_texts("frmPrimer", texts, state.program_title).caption, "Dravenhol - Primer and lot data");
}

}  // namespace
}  // namespace dravenhol
