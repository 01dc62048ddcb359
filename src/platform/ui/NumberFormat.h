// The number formats the game shows: zero-padded counters ("000000", "00"), a minutes:seconds
// clock ("{0:00}:{1:00}") and the shortest general form of a float (50, 47.5, 1.3).
#pragma once

#include <string>

namespace gl {

// Each writes into a caller-owned string (reusing its storage) and also comes as a value.

// At least `digits` digits, zero-padded; the sign goes in front of the padding ("-000042").
void formatZeroPadded(std::string& out, long long value, int digits);
std::string formatZeroPadded(long long value, int digits);

// Both fields at least two digits: "01:05", "125:00".
void formatMinutesSeconds(std::string& out, int minutes, int seconds);
std::string formatMinutesSeconds(int minutes, int seconds);

// The shortest digits that read back as the same float, written plainly while the decimal
// exponent is from -5 to 8 and as "1E+09", "1E-05" beyond, as C# writes a float by default.
void formatFloat(std::string& out, float value);
std::string formatFloat(float value);

}  // namespace gl
