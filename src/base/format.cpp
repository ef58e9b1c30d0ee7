/*
 * Turns doubles into display and stored texts and reads numbers back out of text, writing "." as
 * the separator. A masked display goes format_number → format_masked → rounded_scaled_digits →
 * decimal_digits. For 15 significant digits, decimal_digits takes an exact fast path
 * (fifteen_digits over scaled_whole_number's 128-bit arithmetic) and uses std::to_chars otherwise.
 * plain_number_text works on the same DecimalDigits. format_number calls read_leading_number to
 * check whether a ".#" result is whole.
 */
#include "base/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace dravenhol {
namespace {

// The value's decimal digits as the display routines see them: 15 significant
// digits, so that 2.675 rounds like the decimal it was typed as. Held in place:
// every number shown passes here, many per calculation.
struct DecimalDigits {
  char digits[40] = {};  // `count` digits, first one non-zero unless the value is 0
  int count = 0;
  int exponent = 0;  // value = 0.d1d2d3... x 10^(exponent + 1)
  std::string_view view() const { return {digits, static_cast<std::size_t>(count)}; }
};

// magnitude x 10^shift rounded to a whole number, ties to even, computed
// exactly in 128 bits; false when the numbers would not fit.
__extension__ typedef unsigned __int128 Wide;

// kPowersOfTen[k] is 10^k for k from 0 to 22, built at compile time; 10^22 is below 2^74, so every
// entry fits.
constexpr auto kPowersOfTen = [] {
  std::array<Wide, 23> powers{};
  Wide power = 1;
  for (Wide& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

bool scaled_whole_number(double magnitude, int shift, std::uint64_t& out) {
  // Beyond ±22 the table has no power; fifteen_digits then fails and decimal_digits uses to_chars.
  if (shift > 22 || shift < -22) return false;
  int binary_exponent = 0;
  const double fraction = std::frexp(magnitude, &binary_exponent);
  // frexp gives a fraction in [0.5, 1), and scaling it by 2^53 gives the whole 53-bit significand
  // as an integer, so no bit is lost.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int q = binary_exponent - 53;  // magnitude = mantissa x 2^q exactly
  const Wide power = kPowersOfTen[shift < 0 ? -shift : shift];
  // numerator / denominator, both exact.
  Wide numerator = mantissa;
  Wide denominator = 1;
  if (shift >= 0) numerator *= power;  // < 2^53 x 10^22 < 2^127
  else denominator = power;
  if (q >= 0) {
    // Refuses a numerator with any bit at 126 - q or above, so after the shift it stays below
    // 2^126.
    if (q > 40 || (numerator >> (126 - q)) != 0) return false;
    numerator <<= q;
  } else {
    if (-q > 120 || (denominator >> (126 + q)) != 0) return false;
    denominator <<= -q;
  }
  Wide quotient = numerator / denominator;
  const Wide remainder = numerator - quotient * denominator;
  const Wide twice = remainder << 1;
  // Ties go to the even quotient: a remainder of exactly half the denominator leaves 12 as 12 but
  // turns 13 into 14.
  if (twice > denominator || (twice == denominator && (quotient & 1) != 0)) ++quotient;
  if (quotient >> 63 != 0) return false;
  out = static_cast<std::uint64_t>(quotient);
  return true;
}

// The 15 digits without the general conversion: the display of every shown
// number calls for them, and this is several times quicker.
bool fifteen_digits(double magnitude, DecimalDigits& out) {
  constexpr std::uint64_t kLow = 100000000000000ULL;  // 10^14
  constexpr std::uint64_t kHigh = 10 * kLow;
  // The negated test also refuses NaN; values outside 1e-7..1e22 go to the general conversion.
  if (!(magnitude >= 1e-7 && magnitude < 1e22)) return false;
  int binary_exponent = 0;
  std::frexp(magnitude, &binary_exponent);
  // A first guess at the decimal exponent from the binary one, which the loop corrects. For 2.675,
  // frexp gives 2, so the guess is floor(0.301) = 0. The shift is 14, giving 267500000000000,
  // which lies in [10^14, 10^15) and is accepted.
  int exponent = static_cast<int>(std::floor((binary_exponent - 1) * 0.30102999566398120));
  std::uint64_t whole = 0;
  // Each whole number outside [10^14, 10^15) moves the exponent by one; after four tries the
  // function gives up.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (!scaled_whole_number(magnitude, 14 - exponent, whole)) return false;
    if (whole >= kHigh) {
      ++exponent;
    } else if (whole < kLow) {
      --exponent;
    } else {
      // Two digits per division.
      static constexpr char kPairs[] =
          "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
          "8081828384858687888990919293949596979899";
      // Fills positions 14 down to 1, two digits at a time from the low end. What remains in whole
      // is the leading digit, 1 to 9 because whole ≥ 10^14.
      for (int k = 13; k >= 1; k -= 2) {
        const auto pair = static_cast<std::size_t>(whole % 100) * 2;
        whole /= 100;
        out.digits[k] = kPairs[pair];
        out.digits[k + 1] = kPairs[pair + 1];
      }
      out.digits[0] = static_cast<char>('0' + whole);
      out.count = 15;
      out.exponent = exponent;
      return true;
    }
  }
  return false;
}

DecimalDigits decimal_digits(double magnitude, int significant) {
  DecimalDigits fast;
  if (significant == 15 && fifteen_digits(magnitude, fast)) return fast;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                    std::clamp(significant, 1, 40) - 1);
  DecimalDigits out;
  const char* p = buffer;
  // Copies the digits but not the point, up to the "e": "2.67500000000000e+00" gives
  // 267500000000000 with exponent 0.
  for (; p != result.ptr && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') out.digits[out.count++] = *p;
  }
  if (p != result.ptr) {
    int exponent = 0;
    const char* q = p + 1;
    if (*q == '+') ++q;
    std::from_chars(q, result.ptr, exponent);
    out.exponent = exponent;
  }
  return out;
}

// Rounds |value| to `decimals` places, half away from zero, on its decimal
// digits. Returns the whole number round(|value| x 10^decimals) as digits.
std::string rounded_scaled_digits(double magnitude, int decimals) {
  if (magnitude == 0.0) return "0";
  const DecimalDigits d = decimal_digits(magnitude, 15);
  // Example: 2.675 with 2 decimals has exponent 0, so keep = 3. That takes "267", and the next
  // digit, 5, rounds it up to "268".
  const int keep = d.exponent + 1 + decimals;  // digits left of the cut
  // keep < 0 means the value is below 10^-(decimals+1), so it rounds to zero. With keep == 0, a
  // next digit of 5 or more still gives "1": 0.06 with 1 decimal becomes "1", that is 0.1.
  if (keep < 0) return "0";
  const int n = d.count;
  if (keep >= n) {
    std::string out;
    out.reserve(static_cast<std::size_t>(keep));
    out.append(d.digits, static_cast<std::size_t>(n));
    out.append(static_cast<std::size_t>(keep - n), '0');
    return out;
  }
  std::string out(d.digits, static_cast<std::size_t>(keep));
  // Rounds the magnitude up, which is half away from zero for the signed value. The carry runs
  // through the nines, so "999" becomes "1000".
  if (d.digits[keep] >= '5') {
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (out[static_cast<std::size_t>(i)] == '9') {
        out[static_cast<std::size_t>(i)] = '0';
      } else {
        ++out[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) out.insert(out.begin(), '1');
  }
  if (out.empty()) out.push_back('0');
  return out;
}

bool all_zero(std::string_view s) {
  for (char c : s) {
    if (c != '0') return false;
  }
  return true;
}

// The "0"s before the point set the least number of whole digits, while "#"s there add none.
// Example: -0.5 under "0.00" scales to "50", padded to "050". Its whole part is stripped to empty
// and the fraction is "50", so one zero of padding gives "-0.50".
std::string format_masked(double value, std::string_view mask) {
  const std::size_t point = mask.find('.');
  const bool has_point = point != std::string_view::npos;
  const std::string_view before = has_point ? mask.substr(0, point) : mask;
  const std::string_view after = has_point ? mask.substr(point + 1) : std::string_view{};
  std::size_t zeros_before = 0;
  for (char c : before) {
    if (c == '0') ++zeros_before;
  }
  const std::size_t decimals = after.size();

  const bool negative = value < 0;
  std::string scaled = rounded_scaled_digits(std::fabs(value), static_cast<int>(decimals));
  if (scaled.size() < decimals + 1) scaled.insert(0, decimals + 1 - scaled.size(), '0');
  const std::string_view digits = scaled;
  std::string_view whole = digits.substr(0, digits.size() - decimals);
  const std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string_view::npos ? std::string_view{} : whole.substr(first);
  const std::string_view fraction = digits.substr(digits.size() - decimals);
  // A value that rounds to zero shows no sign: -0.001 under "0.00" gives "0.00".
  const bool is_zero = whole.empty() && all_zero(fraction);
  const std::size_t padding = whole.size() < zeros_before ? zeros_before - whole.size() : 0;

  // "#" places after the point drop trailing zeros; "0" places keep them.
  std::size_t keep = fraction.size();
  while (keep > 0 && after[keep - 1] == '#' && fraction[keep - 1] == '0') --keep;

  std::string out;
  out.reserve(2 + padding + whole.size() + keep);
  if (negative && !is_zero) out.push_back('-');
  out.append(padding, '0');
  out += whole;
  if (has_point) {
    out.push_back('.');
    out += fraction.substr(0, keep);
  }
  return out;
}

}  // namespace

std::string format_number(double value, std::string_view mask) {
  if (!std::isfinite(value)) return "";
  std::string out = format_masked(value, mask);
  // A mask with ".#" loses its point when the written number is whole.
  if (mask.find(".#") != std::string_view::npos && out.find('.') != std::string::npos) {
    // The written text is read back rather than the value tested, so rounding counts. For example,
    // 2.004 under "0.##" first writes "2." and is then rewritten as "2".
    const double back = read_leading_number(out);
    if (back == std::floor(back)) {
      if (back == 0.0) return "0";
      return format_masked(back, "0");
    }
  }
  return out;
}

std::string format_number_blank_zero(double value, std::string_view mask) {
  if (value == 0.0) return "";
  return format_number(value, mask);
}

std::string plain_number_text(double value, int significant_digits) {
  if (!std::isfinite(value)) return "";
  if (value == 0.0) return " 0";
  const char sign = value < 0 ? '-' : ' ';
  const DecimalDigits d = decimal_digits(std::fabs(value), significant_digits);
  std::string digits(d.view());
  int exponent = d.exponent;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out(1, sign);
  // Scientific form below exponent -5 or at the digit count or above: 1.25e-6 gives " 1.25E-06",
  // and 1e15 at 15 digits gives " 1E+15".
  if (exponent < -5 || exponent >= significant_digits) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
      out.push_back('.');
      out += digits.substr(1);
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += buffer;
    return out;
  }
  // Exponents from -1 to -5 are written with no zero before the point: 0.5 gives " .5", and
  // 0.0000125 gives " .0000125".
  if (exponent < 0) {
    out.push_back('.');
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  // exponent + 1 whole digits: 1200 has digits "12" and exponent 3, so it is padded to " 1200".
  const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
  } else {
    out += digits.substr(0, whole);
    out.push_back('.');
    out += digits.substr(whole);
  }
  return out;
}

double read_leading_number(std::string_view text) {
  std::string clean;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skip_blanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    clean.push_back(text[i]);
    ++i;
  }
  bool seen_point = false;
  bool seen_digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') continue;
    if (c >= '0' && c <= '9') {
      clean.push_back(c);
      seen_digit = true;
    } else if (c == '.' && !seen_point) {
      clean.push_back(c);
      seen_point = true;
    } else {
      break;
    }
  }
  if (!seen_digit) return 0.0;
  // "d" and "D" are also taken as exponent marks and written as "e". An exponent without digits is
  // dropped, so "3e" reads as 3.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    while (j < text.size() && text[j] == ' ') ++j;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
    bool exponent_digits = false;
    for (; j < text.size(); ++j) {
      if (text[j] == ' ') continue;
      if (text[j] < '0' || text[j] > '9') break;
      exponent.push_back(text[j]);
      exponent_digits = true;
    }
    if (exponent_digits) clean += exponent;
  }
  // from_chars ignores the C locale, which a GUI toolkit may have changed.
  std::string_view digits = clean;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A failed or out-of-range conversion gives 0, as does text with no digit.
  if (result.ec != std::errc{}) return 0.0;
  return std::isfinite(value) ? value : 0.0;
}

int round_half_even(double value) {
  if (std::isnan(value)) return 0;
  // Under the default rounding mode, nearbyint sends halves to the even neighbour: 2.5 gives 2 and
  // 3.5 gives 4.
  const double rounded = std::nearbyint(value);
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

// Example: 40000 is held to 32767.
int stored_whole_number(double value) { return std::clamp(round_half_even(value), -32768, 32767); }

bool fits_single(double value) {
  return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace dravenhol
