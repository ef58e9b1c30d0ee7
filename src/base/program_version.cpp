/*
 * Builds the " Ver." text from major, minor and revision, padding minor to two digits and revision
 * to four, by default from the build's version macros.
 */
#include "base/program_version.h"

#include <cstdio>

namespace dravenhol {

std::string program_version_text(int major, int minor, int revision) {
  char text[48];
  std::snprintf(text, sizeof text, " Ver. %d.%02d.%04d", major, minor, revision);
  return text;
}

std::string program_version_text() {
  return program_version_text(DRAVENHOL_VERSION_MAJOR, DRAVENHOL_VERSION_MINOR, DRAVENHOL_VERSION_PATCH);
}

}  // namespace dravenhol
