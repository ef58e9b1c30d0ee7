// Arithmetic of a run with the failures named: a run that would divide by
// zero, overflow or take a root or logarithm of a negative number stops and
// reports the error number instead of carrying NaN or infinity into the course.
#pragma once

#include <cmath>

namespace dravenhol {

enum RunErrorNumber : int {
  kInvalidArgument = 5,   // root, logarithm or fractional power of a negative number
  kOverflow = 6,          // a result that is not a finite number
  kDivisionByZero = 11,
};

struct RunError {
  int number;
};

inline double finite_or_throw(double value) {
  if (!std::isfinite(value)) throw RunError{kOverflow};
  return value;
}

inline double checked_div(double a, double b) {
  if (b == 0.0) throw RunError{kDivisionByZero};
  return finite_or_throw(a / b);
}

inline double checked_sqrt(double x) {
  if (!(x >= 0.0)) throw RunError{kInvalidArgument};
  return std::sqrt(x);
}

inline double checked_log(double x) {
  if (!(x > 0.0)) throw RunError{kInvalidArgument};
  return std::log(x);
}

inline double checked_pow(double base, double exponent) {
  if (base < 0.0 && exponent != std::floor(exponent)) throw RunError{kInvalidArgument};
  if (base == 0.0 && exponent < 0.0) throw RunError{kDivisionByZero};
  return finite_or_throw(std::pow(base, exponent));
}

}  // namespace dravenhol
