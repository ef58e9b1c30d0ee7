// The program's version as the user reads it: in the notice dialog on
// Ctrl+Alt+V and under the heading of every printed data page.
#pragma once

#include <string>

namespace dravenhol {

// " Ver. " major "." minor (two digits) "." revision (four digits): 2, 5 and
// 17 give " Ver. 2.05.0017".
std::string program_version_text(int major, int minor, int revision);

// The version of this build.
std::string program_version_text();

}  // namespace dravenhol
