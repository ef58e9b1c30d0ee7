#include "engine/powder_table.h"

#include "engine/engine_state.h"

namespace dravenhol {

void run_powder_table(EngineState&, const ComponentTable&, int, Notifier&, RunServices&, const LanguageTexts&) {}

}  // namespace dravenhol
