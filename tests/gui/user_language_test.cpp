// Every text in the language the user chose: the standard buttons of the
// message boxes (Qt's own texts, from the translations Qt ships) follow the
// language menu, and English stands where Qt has no translation.
#include <QMessageBox>
#include <algorithm>
#include <string>
#include <vector>

#include "message_box_answer.h"
#include "program/program_state.h"
#include "running_program.h"
#include "shell/main_window.h"
#include "whole_texts.h"
#include "widgets/notifier_widget.h"
#include "widgets/qt_translation_widget.h"

namespace dravenhol::test {
namespace {

// The captions of each box's buttons without their access keys, sorted.
std::vector<std::vector<std::string>> captions_of(const MessageBoxAnswer& answer) {
  std::vector<std::vector<std::string>> out;
  for (std::vector<std::string> box : answer.buttons) {
    for (std::string& caption : box) caption = without_mnemonic(QString::fromStdString(caption)).toStdString();
    std::sort(box.begin(), box.end());
    out.push_back(box);
  }
  return out;
}

class UserLanguage : public RunningProgram {};

TEST_F(UserLanguage, MessageBoxButtonsSpeakTheLanguageOfTheLanguageMenu) {
  // As the installed Qt translations write them.
  struct Expected {
    const char* item;
    std::vector<std::string> yes_no;
    std::vector<std::string> ok_cancel;
  };
  const Expected languages[] = {{"deutsch", {"Ja", "Nein"}, {"Abbrechen", "OK"}},
                                {"french", {"Non", "Oui"}, {"Annuler", "OK"}},
                                {"russisch", {"Да", "Нет"}, {"OK", "Отмена"}},
                                {"english", {"No", "Yes"}, {"Cancel", "OK"}}};
  run([&](ProgramState& state, MainWindow& window) {
    for (const Expected& e : languages) {
      SCOPED_TRACE(e.item);
      ASSERT_TRUE(window.run_command(e.item));
      // The screen-font question asks Yes or No, the exit question OK or Cancel.
      expect_modal(qs(state.engine.program_title + state.texts.message(82)));
      expect_modal(qs(state.engine.program_title));
      MessageBoxAnswer answer(QMessageBox::No);
      ASSERT_TRUE(window.run_command("sysfon"));
      answer.answer = QMessageBox::Cancel;
      ASSERT_TRUE(window.run_command("Ende"));
      EXPECT_EQ(captions_of(answer), (std::vector<std::vector<std::string>>{e.yes_no, e.ok_cancel}));
    }
    // A language Qt ships no translation for keeps Qt's English.
    EXPECT_TRUE(use_qt_translation("de"));
    EXPECT_FALSE(use_qt_translation("xx"));
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(without_mnemonic(box.button(QMessageBox::Yes)->text()), "Yes");
  });
}

}  // namespace
}  // namespace dravenhol::test
