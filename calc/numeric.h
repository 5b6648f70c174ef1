// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Conversions between field texts and numbers.
//
// Every value of the program lives as the text of a field; these four
// functions are the only way a text becomes a number or a number a text.
// The decimal separator is passed in: the windows read it once from the
// user's locale, so reading and writing always agree.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorvask {

using Text = std::u16string;
using TextView = std::u16string_view;

// One decimal number: an optional '-', one or more ASCII digits, and
// optionally the separator followed by zero or more digits ("5," reads as
// 5, so a decimal typed key by key is a number at every key). Nothing else:
// no blanks, no '+', no exponent, no grouping. Correctly rounded; a value
// beyond the double range fails, one that underflows reads as (signed) zero
// or the nearest subnormal.
std::optional<double> ParseNumber(TextView text, char16_t separator);

// True exactly when ParseNumber succeeds on the same text.
bool IsNumber(TextView text, char16_t separator);

// "0.00": the shortest decimal form of the value rounded to two decimals,
// half away from zero, all integer digits, no grouping, no exponent.
// A value that rounds to zero is written without a minus sign.
// Only finite values may be given.
Text FormatTwoDecimals(double value, char16_t separator);

// Plain decimal digits, a '-' in front when negative.
Text IntegerText(std::int16_t value);

namespace detail {
// FormatTwoDecimals the slow way, always from the shortest decimal digits;
// the fast way must agree with it everywhere (the fuzzer checks).
Text FormatTwoDecimalsByDigits(double value, char16_t separator);

// An ASCII decimal "[-]digits[.digits]" to the nearest double; beyond the
// range of a double an infinity, below it a subnormal or a signed zero.
// By the C++ library's <charconv> where it has one, by the C library's
// strtod where not (ReadDecimal takes whichever this build uses).
double ReadDecimal(const char *ascii, std::size_t length);
double ReadDecimalByLibrary(const char *ascii, std::size_t length);
double ReadDecimalByC(const char *ascii, std::size_t length);

// The shortest decimal digits that read back as a positive finite double:
// digits[0].digits[1]… × 10^exponent. The same two ways.
struct ShortestDigits {
    std::array<char, 17> digits{};
    int count = 0;
    int exponent = 0;
};
ShortestDigits Shortest(double magnitude);
ShortestDigits ShortestByLibrary(double magnitude);
ShortestDigits ShortestByC(double magnitude);
}  // namespace detail

}  // namespace dorvask
