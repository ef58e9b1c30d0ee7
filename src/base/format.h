// Number texts: display masks, the plain number-to-text form and reading a
// leading number. Every number the program shows or stores as text passes here,
// so that "." is the decimal separator whatever the machine's locale.
#pragma once

#include <string>
#include <string_view>

namespace dravenhol {

// Writes value under a display mask of "0", "#" and at most one ".".
// Rounds half away from zero; returns "" for a value that is not finite.
std::string format_number(double value, std::string_view mask);

// As format_number, but "" for a value that is exactly zero (empty record fields).
std::string format_number_blank_zero(double value, std::string_view mask);

// The plain number-to-text form of stored files: " .5", "-2", " 1.25E-05".
// significant_digits is 15 for doubles and 7 for single-precision values.
std::string plain_number_text(double value, int significant_digits = 15);

// Flags as stored: " 0" / "-1" is what plain_number_text gives for 0 and -1.
inline std::string flag_text(bool on) { return on ? "-1" : " 0"; }

// Reads the leading number of a text: leading blanks skipped, blanks inside
// ignored, optional sign, one ".", an exponent; 0 when there is none.
double read_leading_number(std::string_view text);

// Nearest whole number with halves to the even one (how stored numbers become
// whole numbers). Saturates at the range of int, so that a wild stored value
// such as 1e300 gives the largest int rather than undefined behaviour; NaN gives 0.
int round_half_even(double value);

// A whole number as the stored files hold one: 16-bit, so round_half_even held
// to -32768..32767.
int stored_whole_number(double value);

// Whether a number can be narrowed to single precision: finite and within the
// range of float (narrowing a larger one is undefined). Readers check this
// before they keep a number as float.
bool fits_single(double value);

}  // namespace dravenhol
