/*
 * Turns numbers into text without using the locale. Integers share one padding helper, which
 * appends, so the public functions clear the string first and the clock can join two fields.
 * Floats are split into their shortest digits and a decimal exponent, then laid out again in plain
 * or exponent form.
 */
#include "platform/ui/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace gl {
namespace {

void appendZeroPadded(std::string& out, long long value, int digits) {
  char buffer[24];
  // Through unsigned, so the most negative value has a magnitude too.
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  // The buffer holds any 64-bit magnitude, which needs at most 20 digits, so the error code can be
  // ignored.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  (void)ec;
  const int length = static_cast<int>(end - buffer);
  if (value < 0) out.push_back('-');
  if (digits > length) out.append(static_cast<size_t>(digits - length), '0');
  out.append(buffer, end);
}

}  // namespace

void formatZeroPadded(std::string& out, long long value, int digits) {
  out.clear();
  appendZeroPadded(out, value, digits);
}

std::string formatZeroPadded(long long value, int digits) {
  std::string out;
  formatZeroPadded(out, value, digits);
  return out;
}

// Seconds are not carried into minutes: 0 and 75 give "00:75".
void formatMinutesSeconds(std::string& out, int minutes, int seconds) {
  out.clear();
  appendZeroPadded(out, minutes, 2);
  out.push_back(':');
  appendZeroPadded(out, seconds, 2);
}

std::string formatMinutesSeconds(int minutes, int seconds) {
  std::string out;
  formatMinutesSeconds(out, minutes, seconds);
  return out;
}

void formatFloat(std::string& out, float value) {
  out.clear();
  if (std::isnan(value)) {
    out = "NaN";
    return;
  }
  if (std::isinf(value)) {
    out = value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  // The shortest round-trip digits, as d.ddde±x.
  char buffer[32];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  (void)ec;
  const char* p = buffer;
  if (*p == '-') {
    out.push_back('-');
    ++p;
  }
  char digits[16];
  int count = 0;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  // to_chars writes no terminator, so the exponent is read only up to `end`.
  int exponent = 0;
  // from_chars does not accept a leading plus sign, so it is stepped over; a minus is left for it
  // to read.
  if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  // The sign is already written, so negative zero comes out as "-0".
  if (count == 1 && digits[0] == '0') {
    out.push_back('0');
    return;
  }
  // The value is 0.d1d2... times ten to `scale`.
  const int scale = exponent + 1;
  const int maxDigits = std::max(count, 9);
  // Plain form covers exponents -4 to 8: 0.0001 has scale -3 and stays plain, while 0.00001 has -4
  // and becomes "1E-05".
  if (scale > maxDigits || scale < -3) {
    out.push_back(digits[0]);
    if (count > 1) {
      out.push_back('.');
      out.append(digits + 1, static_cast<size_t>(count - 1));
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out.push_back('0');
    char e[8];
    auto [eEnd, eEc] = std::to_chars(e, e + sizeof e, magnitude);
    (void)eEc;
    out.append(e, eEnd);
    return;
  }
  // For 0.05 the digits are "5" and scale is -1, so one zero goes between "0." and the digit.
  if (scale <= 0) {
    out.append("0.");
    out.append(static_cast<size_t>(-scale), '0');
    out.append(digits, static_cast<size_t>(count));
    return;
  }
  // 47.5 has digits "475" and scale 2, giving "47", then ".5"; 50 has the single digit "5" and
  // scale 2, so one zero is added.
  const int whole = std::min(scale, count);
  out.append(digits, static_cast<size_t>(whole));
  if (scale > count) out.append(static_cast<size_t>(scale - count), '0');
  if (count > scale) {
    out.push_back('.');
    out.append(digits + scale, static_cast<size_t>(count - scale));
  }
}

std::string formatFloat(float value) {
  std::string out;
  formatFloat(out, value);
  return out;
}

}  // namespace gl
