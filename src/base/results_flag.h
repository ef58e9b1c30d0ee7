// The one flag that says whether the results on show belong to the inputs on show.
#pragma once

#include "base/notifier.h"

namespace dravenhol {

// Stores the flag and lets the toolbar redraw its save and recoil buttons.
inline void set_results_valid(bool& results_valid, bool valid, Notifier& notifier) {
  results_valid = valid;
  notifier.results_valid_changed(valid);
}

}  // namespace dravenhol
