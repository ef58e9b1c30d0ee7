/*
 * Runs the program's exit: an optional OK/Cancel question, then the settings save and the clearing
 * of the transfer file's bullet-file key, each write followed by its own failure warning.
 */
#include "program/exit.h"

#include "base/notifier.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "components/transfer_file.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "program/window_placement.h"

namespace dravenhol {

ExitResult exit_program(const ProgramState& state, const WindowPlacements& windows, Notifier& notifier) {
  ExitResult result;
  const EngineState& engine = state.engine;
  if (!state.settings.exit_question_off) {
    MessageRequest question;
    question.title = engine.program_title;
    question.text = state.texts.message(145) + " " + engine.program_title + " " + state.texts.message(146);
    question.icon = MessageIcon::Question;
    question.buttons = MessageButtons::OkCancel;
    // Any answer but OK returns with end_program still false, and nothing is written.
    if (notifier.message(question) != MessageAnswer::Ok) return result;
  }

  // Set before the writes, so a failed save still ends the program.
  result.end_program = true;
  result.settings_write = save_settings(state, windows);
  warn_ini_write_failure(state.texts, result.settings_write, state.files.settings_file, notifier);

  const std::string transfer = to_platform_path(state.files.transfer_file);
  result.transfer_write = write_ini_value(kTransferSection, "bfile", "", transfer);
  warn_ini_write_failure(state.texts, result.transfer_write, state.files.transfer_file, notifier);
  return result;
}

}  // namespace dravenhol
