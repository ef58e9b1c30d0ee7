#include "engine/load_table.h"

#include "engine/engine_state.h"

namespace dravenhol {

void run_load_table(EngineState&, Notifier&, RunServices&, const LanguageTexts&) {}

ChargeStepQuestion percent_step_question(const EngineState&, const LanguageTexts&) { return {}; }
bool apply_percent_step_answer(EngineState&, std::string_view) { return false; }
ChargeStepQuestion weight_step_question(const EngineState&, const LanguageTexts&) { return {}; }
bool apply_weight_step_answer(EngineState&, std::string_view) { return false; }

}  // namespace dravenhol
