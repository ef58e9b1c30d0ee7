// Number texts a reader of stored files meets in damaged or hostile files:
// values too large for an int or a float, texts that overflow a double, the
// words of non-finite values, a number of 129 digits, empty and garbage texts.
// Every reader must turn each of them into a finite value within its range
// (the sanitizer build reports any conversion that overflows).
#pragma once

#include <string>
#include <vector>

namespace dravenhol::test {

inline std::vector<std::string> extreme_number_texts() {
  return {"1e300",  "-1e300", "1e400",  "-1e400", "1e38",   "3.5e38", "-3.5e38", "2147483648", "-2147483649",
          "nan",    "inf",    "-inf",   "NaN",    "1e-400", "",       "garbage", "--5",        "1e", ".",
          std::string(129, '9'), "-" + std::string(129, '9'), "1" + std::string(128, '0') + ".5"};
}

}  // namespace dravenhol::test
