// Qt's own texts - the standard buttons of message boxes, the print, page
// set-up, font and folder dialogs - in the program's language, from the
// translations Qt ships (Debian's qt6-translations-l10n).
#pragma once

#include <string_view>

namespace dravenhol {

// Puts Qt's translation for the locale ("de") in place of the one before.
// Qt's English stays where the locale is empty or Qt ships no translation for
// it; false then.
bool use_qt_translation(std::string_view locale);

}  // namespace dravenhol
