/*
 * Exercises the file-dialog request layer against a real temporary folder. The name, existence,
 * readability and overwrite checks report through a RecordingNotifier, and the
 * run_open_file_dialog and run_save_file_dialog loops drive a scripted dialog window. Every check
 * that refuses leaves a message in the notifier and beeps only when the env has sound on. The
 * loops show the dialog again after any failed check until the user accepts a name that passes or
 * cancels, and afterwards they leave the request cancelled and idle. Expected texts are the
 * "<msgN>" tags from test::TaggedTexts, and tests that rely on permission bits skip when running
 * as root.
 */
#include "base/file_dialog_request.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "recording_notifier.h"
#include "temp_folder.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;

// Root ignores permission bits, so each test that write-protects or hides a file skips itself when
// this is true.
bool running_as_root() { return ::geteuid() == 0; }

class FileChecksTest : public testing_support::TempFolderTest {
 protected:
  // The env uses "DH" as title with sound on; file_title is the title the file checks put on their
  // messages, the env title joined to the <msg87> tag.
  FileCheckEnv env() { return FileCheckEnv{notifier, texts, "DH", true}; }
  std::string path(std::string_view name) const { return at(name).string(); }
  std::string file_title() const { return "DH - <msg87>"; }

  // The dialog as the user drives it: each showing runs the next step.
  FileDialogWindow scripted(std::deque<std::function<void(FileDialogRequest&)>> steps) {
    return [this, steps](FileDialogRequest& request) mutable {
      shown.push_back(request);
      ASSERT_FALSE(steps.empty()) << "the dialog was shown once more than the script expects";
      steps.front()(request);
      steps.pop_front();
    };
  }
  // Acts as an accepting user; start_path is cleared so that any start path seen by a later
  // showing must have been set again by the loop.
  static std::function<void(FileDialogRequest&)> ok_with(std::string chosen, std::string comment = {}) {
    return [chosen, comment](FileDialogRequest& r) {
      r.mode = file_dialog_mode::accepted;
      r.path = chosen;
      r.comment = comment;
      r.start_path.clear();
    };
  }
  // Sets purpose to cancelled as well, so a test can check that the loop itself puts the request
  // back to idle.
  static std::function<void(FileDialogRequest&)> cancel(std::string comment = {}) {
    return [comment](FileDialogRequest& r) {
      r.mode = file_dialog_mode::cancelled;
      r.purpose = file_purpose::cancelled;
      r.path.clear();
      r.comment = comment;
      r.start_path.clear();
    };
  }

  std::vector<std::string> message_texts() const {
    std::vector<std::string> out;
    for (const auto& m : notifier.messages) out.push_back(m.text);
    return out;
  }

  RecordingNotifier notifier;
  test::TaggedTexts texts;
  std::vector<FileDialogRequest> shown;  // the request as each showing found it
  // The request shared by loop tests, whose state after the loop is checked.
  FileDialogRequest request_;
};

// ------------------------------------------------------------------ names

TEST_F(FileChecksTest, SaveNameRulesReportTheFirstFailingRule) {
  // With ".dat" appended this name reaches 256 characters and is refused; with ".*" it stays at
  // 252 and passes.
  const std::string long_name(252, 'a');
  // 255 characters but 256 bytes: lengths count characters.
  const std::string accented = std::string(254, 'b') + "\xC3\xA9";
  struct Case {
    std::string path;
    std::string extension;
    std::string message;  // "" accepted
  };
  // Cases follow the order of the rules: no file name or no folder (msg91), forbidden characters
  // (msg88, the character, msg89, the name), extension alone or too long (msg94), then a missing
  // folder (msg95 with the folder). "report" with ".txt" passes, so the target need not exist.
  const std::vector<Case> cases = {
      {path("x.dat"), ".dat", ""},
      {path("report"), ".txt", ""},
      {folder_.string() + "/", ".dat", "<msg91>"},
      {"nofolder.dat", ".dat", "<msg91>"},
      // "?" comes before "%" in the list, whatever their order in the name
      {path("a%b?.dat"), ".dat", "<msg88>\n?\n<msg89>\na%b?.dat"},
      {path("20\xC2\xB0" "C.dat"), ".dat", "<msg88>\n\xC2\xB0\n<msg89>\n20\xC2\xB0" "C.dat"},
      {path(".dat"), ".DAT", "<msg94>\n>> .dat <<"},
      {path(long_name), ".dat", "<msg94>\n>> " + long_name + ".dat <<"},
      {path(long_name), ".*", ""},
      {path(std::string(251, 'a') + ".DAT"), ".dat", ""},  // already ends in it: nothing appended
      {path(accented), ".*", ""},
      {path("missing/x.dat"), ".dat", "<msg95>\n" + path("missing")},
  };
  // The notifier is reset per case so counts hold for one call; the trace is cut to 60 characters
  // because some paths exceed 250.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 60) + " " + c.extension);
    notifier.messages.clear();
    notifier.beeps = 0;
    const bool accepted = check_save_file_name(c.path, c.extension, env());
    EXPECT_EQ(accepted, c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(notifier.messages.empty());
      continue;
    }
    // Every refusal gives exactly one exclamation message with the file title and exactly one
    // beep.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, c.message);
    EXPECT_EQ(notifier.messages[0].title, file_title());
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(notifier.beeps, 1);
  }
}

// With sound off both checks still warn, giving two messages, but neither beeps.
TEST_F(FileChecksTest, WarningsBeepOnlyWithSoundOn) {
  FileCheckEnv quiet = env();
  quiet.beep_on = false;
  EXPECT_FALSE(check_save_file_name(path(""), ".dat", quiet));
  EXPECT_FALSE(check_file_exists(path("none.dat"), quiet));
  EXPECT_EQ(notifier.messages.size(), 2u);
  EXPECT_EQ(notifier.beeps, 0);
}

// ------------------------------------------------------------------ existence

TEST_F(FileChecksTest, AFileExistsByItsNameWithoutRegardToCaseButAPatternNever) {
  // A lookup succeeds whatever the case of the name ("load.dat" finds "Load.DAT"). A wildcard
  // pattern and a bare name without a folder are both reported missing, with msg86 followed by the
  // path exactly as given.
  put(at("Load.DAT"), "x");
  put(at("other.dat"), "x");
  EXPECT_TRUE(check_file_exists(path("Load.DAT"), env()));
  EXPECT_TRUE(check_file_exists(path("load.dat"), env()));
  EXPECT_TRUE(notifier.messages.empty());

  for (const std::string& missing : {path("*.dat"), path("gone.dat"), std::string("Load.DAT")}) {
    notifier.messages.clear();
    EXPECT_FALSE(check_file_exists(missing, env())) << missing;
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "<msg86>\n" + missing);
    EXPECT_EQ(notifier.messages[0].title, file_title());
  }
}

// ------------------------------------------------------------------ overwriting

TEST_F(FileChecksTest, ANewFileIsWrittenWithoutAQuestion) {
  EXPECT_EQ(confirm_overwrite(path("new.dat"), env()), OverwriteVerdict::new_file);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(notifier.beeps, 0);
}

// The question names the file without its folder and joins it to the tags with "\r\n". It asks
// Yes/No with No as the default, and it beeps once.
TEST_F(FileChecksTest, ReplacingAnExistingFileIsAskedWithNoAsTheDefault) {
  put(at("old.dat"), "x");
  notifier.answers = {MessageAnswer::Yes};
  EXPECT_EQ(confirm_overwrite(path("old.dat"), env()), OverwriteVerdict::replace);
  ASSERT_EQ(notifier.messages.size(), 1u);
  const auto& question = notifier.messages[0];
  EXPECT_EQ(question.text, "old.dat\r\n<msg96>\n<msg97>");
  EXPECT_EQ(question.title, file_title());
  EXPECT_EQ(question.icon, MessageIcon::Question);
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_TRUE(question.default_no);
  EXPECT_EQ(notifier.beeps, 1);
}

// Write protection is looked at only after Yes. After No the verdict is refused with just the
// question; after Yes a second message follows, titled with the bare env title "DH" rather than
// the file title.
TEST_F(FileChecksTest, AReadOnlyFileIsRefusedAfterYesAndNotLookedAtAfterNo) {
  if (running_as_root()) GTEST_SKIP() << "permission bits do not bind root";
  put(at("locked.dat"), "x");
  make_write_protected(at("locked.dat"));

  notifier.answers = {MessageAnswer::No};
  EXPECT_EQ(confirm_overwrite(path("locked.dat"), env()), OverwriteVerdict::refused);
  EXPECT_EQ(message_texts(), std::vector<std::string>{"locked.dat\r\n<msg96>\n<msg97>"});

  notifier.messages.clear();
  notifier.answers = {MessageAnswer::Yes};
  EXPECT_EQ(confirm_overwrite(path("locked.dat"), env()), OverwriteVerdict::refused);
  EXPECT_EQ(message_texts(), (std::vector<std::string>{"locked.dat\r\n<msg96>\n<msg97>",
                                                       "<msg98>\n" + path("locked.dat") + "\n<msg99>"}));
  EXPECT_EQ(notifier.messages[1].title, "DH");
}

// With only owner_write the file cannot be opened for reading, so it counts as in use; msg100 runs
// straight into the path with no newline. A file that does not exist passes.
TEST_F(FileChecksTest, AFileThatCannotBeOpenedForReadingIsInUse) {
  if (running_as_root()) GTEST_SKIP() << "permission bits do not bind root";
  put(at("held.dat"), "x");
  fs::permissions(at("held.dat"), fs::perms::owner_write);
  EXPECT_FALSE(check_file_writable(path("held.dat"), env()));
  EXPECT_EQ(message_texts(), std::vector<std::string>{"<msg100>" + path("held.dat") + "\n<msg101>"});
  EXPECT_TRUE(check_file_writable(path("absent.dat"), env()));
}

// A folder that can be entered but not listed refuses at once with msg95 and asks no question;
// permissions are restored right after the call so the folder can be removed afterwards.
TEST_F(FileChecksTest, AFolderThatCannotBeListedRefusesTheOverwrite) {
  if (running_as_root()) GTEST_SKIP() << "permission bits do not bind root";
  fs::create_directory(at("closed"));
  put(at("closed/x.dat"), "x");
  fs::permissions(at("closed"), fs::perms::owner_exec);  // may be entered, not listed
  EXPECT_EQ(confirm_overwrite(path("closed/x.dat"), env()), OverwriteVerdict::refused);
  fs::permissions(at("closed"), fs::perms::owner_all);
  EXPECT_EQ(message_texts(), std::vector<std::string>{"<msg95>"});
  EXPECT_EQ(notifier.messages[0].title, "DH");
}

// ------------------------------------------------------------------ showing

TEST_F(FileChecksTest, ARequestWithoutModeIsRefusedAndMemoryExhaustionLeavesItAsSet) {
  // Mode 0 never reaches the window and gives a critical msg105 titled "Dravenhol", not the env
  // title. When the window throws bad_alloc after editing the request, the request is put back as
  // it was before showing and the out-of-memory text is shown, also titled "Dravenhol".
  FileDialogRequest request;
  request.mode = 0;
  bool called = false;
  show_file_dialog(request, [&](FileDialogRequest&) { called = true; }, env());
  EXPECT_FALSE(called);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "<msg105>");
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol");
  EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Critical);

  texts.out_of_memory_text = "<outofmem>";
  request.mode = file_dialog_mode::save;
  request.path = "as set";
  show_file_dialog(request,
                   [](FileDialogRequest& r) {
                     r.path = "half done";
                     throw std::bad_alloc();
                   },
                   env());
  EXPECT_EQ(request.path, "as set");
  EXPECT_EQ(request.mode, file_dialog_mode::save);
  ASSERT_EQ(notifier.messages.size(), 2u);
  EXPECT_EQ(notifier.messages[1].text, "<outofmem>");
  EXPECT_EQ(notifier.messages[1].title, "Dravenhol");
}

// ------------------------------------------------------------------ command loops

FileDialogCommand command(std::string start) {
  // The comment "proposed" lets tests see that opening drops the proposed description while saving
  // offers it.
  FileDialogCommand c;
  c.title = "DH open";
  c.filter = "Loads (*.dat)|*.dat";
  c.comment_label = "Description";
  c.comment = "proposed";
  c.purpose = file_purpose::load_file;
  c.start_path = std::move(start);
  return c;
}

// The comment typed before cancelling is returned and replaces the earlier one. The first showing
// carries the command's title, filter and purpose, filter index 1, and the start path; the request
// ends cancelled and idle.
TEST_F(FileChecksTest, CancellingTheOpenDialogReturnsNothingAndLeavesTheRequestIdle) {
  FileDialogRequest request;
  request.comment = "from an earlier command";
  const auto outcome = run_open_file_dialog(request, command(path("*.dat")), OpenChecks::exists,
                                            scripted({cancel("typed")}), env());
  EXPECT_FALSE(outcome.accepted);
  EXPECT_EQ(outcome.path, "");
  EXPECT_EQ(outcome.comment, "typed");
  EXPECT_EQ(request.mode, file_dialog_mode::cancelled);
  EXPECT_EQ(request.purpose, file_purpose::idle);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].mode, file_dialog_mode::open);
  EXPECT_EQ(shown[0].title, "DH open");
  EXPECT_EQ(shown[0].filter, "Loads (*.dat)|*.dat");
  EXPECT_EQ(shown[0].filter_index, 1);
  EXPECT_EQ(shown[0].comment, "");  // opening proposes no description
  EXPECT_EQ(shown[0].purpose, file_purpose::load_file);
  EXPECT_EQ(shown[0].start_path, path("*.dat"));
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(FileChecksTest, TheOpenDialogComesAgainUntilEveryCheckPasses) {
  put(at("found.dat"), "x");
  put(at("a=b.dat"), "x");
  // Each refusal brings the dialog back: first a missing file, then a name with "=", and finally
  // an accepted name after two messages.
  const auto outcome = run_open_file_dialog(
      request_, command(path("*.dat")), OpenChecks::exists_and_name,
      scripted({ok_with(path("gone.dat")), ok_with(path("a=b.dat")), ok_with(path("found.dat"))}), env());
  EXPECT_TRUE(outcome.accepted);
  EXPECT_EQ(outcome.path, path("found.dat"));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].start_path, path("*.dat"));  // every showing starts where the command said
  EXPECT_EQ(message_texts(),
            (std::vector<std::string>{"<msg86>\n" + path("gone.dat"), "<msg88>\n=\n<msg89>\na=b.dat"}));
  EXPECT_EQ(request_.mode, file_dialog_mode::cancelled);
  EXPECT_EQ(request_.purpose, file_purpose::idle);
}

TEST_F(FileChecksTest, SavingWarnsOfTheNameThenAsksBeforeReplacingAndShowsTheDialogAgain) {
  put(at("a=b.dat"), "x");
  put(at("kept.dat"), "x");
  // For "a=b.dat" the name warning is followed by the overwrite question, and the dialog still
  // comes back after Yes. "kept.dat" answered No comes back too, and answered Yes it is accepted.
  // Each showing offers the comment typed at the one before.
  notifier.answers = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes};
  const auto outcome = run_save_file_dialog(
      request_, command(path("kept.dat")),
      scripted({ok_with(path("a=b.dat"), "first edit"), ok_with(path("kept.dat"), "second edit"),
                ok_with(path("kept.dat"), "third edit")}),
      env());
  EXPECT_TRUE(outcome.accepted);
  EXPECT_EQ(outcome.path, path("kept.dat"));
  EXPECT_EQ(outcome.comment, "third edit");
  EXPECT_EQ(message_texts(), (std::vector<std::string>{"<msg88>\n=\n<msg89>\na=b.dat",
                                                       "a=b.dat\r\n<msg96>\n<msg97>",
                                                       "kept.dat\r\n<msg96>\n<msg97>",
                                                       "kept.dat\r\n<msg96>\n<msg97>"}));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].mode, file_dialog_mode::save);
  EXPECT_EQ(shown[0].comment, "proposed");
  EXPECT_EQ(shown[1].comment, "first edit");  // the description typed so far is offered again
  EXPECT_EQ(request_.mode, file_dialog_mode::cancelled);
  EXPECT_EQ(request_.purpose, file_purpose::idle);
}

TEST_F(FileChecksTest, TheCommandsOwnRefusalShowsTheDialogAgain) {
  std::vector<std::string> asked;
  // A true return refuses the name; only the first name asked is refused.
  const auto refuse = [&](const std::string& chosen) {
    asked.push_back(chosen);
    return asked.size() == 1;
  };
  // "bad name?.pro" fails the name rule before refuse is called, "reserved.pro" is refused by the
  // callback, and "mine.pro" is accepted.
  const auto outcome =
      run_save_file_dialog(request_, command(path("*.pro")),
                           scripted({ok_with(path("bad name?.pro")), ok_with(path("reserved.pro")),
                                     ok_with(path("mine.pro"))}),
                           env(), refuse);
  EXPECT_TRUE(outcome.accepted);
  EXPECT_EQ(outcome.path, path("mine.pro"));
  // Asked only of names that passed the standard checks.
  EXPECT_EQ(asked, (std::vector<std::string>{path("reserved.pro"), path("mine.pro")}));
}

TEST_F(FileChecksTest, ADialogThatCouldNotBeShownEndsTheLoop) {
  texts.out_of_memory_text = "<outofmem>";
  int showings = 0;
  // A window that throws ends the loop after one showing, with no retry.
  const FileDialogWindow failing = [&](FileDialogRequest&) {
    ++showings;
    throw std::bad_alloc();
  };
  // An existing file left in the request is not returned: the outcome stays empty and the request
  // ends cancelled.
  request_.path = path("stale.dat");
  put(at("stale.dat"), "x");
  const auto outcome = run_open_file_dialog(request_, command(path("*.dat")), OpenChecks::exists, failing, env());
  EXPECT_FALSE(outcome.accepted);
  EXPECT_EQ(outcome.path, "");
  EXPECT_EQ(showings, 1);
  EXPECT_EQ(message_texts(), std::vector<std::string>{"<outofmem>"});
  EXPECT_EQ(request_.mode, file_dialog_mode::cancelled);
}

}  // namespace
}  // namespace dravenhol
