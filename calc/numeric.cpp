// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace dorvask {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The shape of a number in the text, or nothing when the text is not one.
struct NumberShape {
    bool negative = false;
    TextView integerDigits;
    TextView fractionDigits;  // empty when nothing follows the separator
    bool trailingSeparator = false;
};

std::optional<NumberShape> shapeOf(TextView text, char16_t separator)
{
    NumberShape shape;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && text[i] == u'-') {
        shape.negative = true;
        ++i;
    }
    const std::size_t intStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    if (i == intStart)
        return std::nullopt;
    shape.integerDigits = text.substr(intStart, i - intStart);
    if (i == n)
        return shape;
    if (text[i] != separator)
        return std::nullopt;
    // "5," is a number too: it is what the field holds between typing the
    // separator and the first decimal.
    const std::size_t fracStart = ++i;
    while (i < n && isDigit(text[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    shape.fractionDigits = text.substr(fracStart, i - fracStart);
    shape.trailingSeparator = shape.fractionDigits.empty();
    return shape;
}

}  // namespace

std::optional<double> ParseNumber(TextView text, char16_t separator)
{
    const auto shape = shapeOf(text, separator);
    if (!shape)
        return std::nullopt;

    // from_chars wants ASCII with a point. Short texts (all that the gear
    // table sees) are copied onto the stack; only a long paste allocates.
    // A trailing separator adds nothing to the value and is left out.
    const TextView number = shape->trailingSeparator ? text.substr(0, text.size() - 1) : text;
    std::array<char, 64> small;
    std::string large;
    char *buffer = small.data();
    if (number.size() > small.size()) {
        large.resize(number.size());
        buffer = large.data();
    }
    std::size_t len = 0;
    for (char16_t c : number)
        buffer[len++] = (c == separator) ? '.' : static_cast<char>(c);

    double value = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + len, value);
    if (ec == std::errc::result_out_of_range) {
        // A text with a nonzero integer part is at least 1 and so can only
        // have overflowed; anything else was too small and rounds to zero.
        const bool atLeastOne = shape->integerDigits.find_first_not_of(u'0') != TextView::npos;
        if (atLeastOne)
            return std::nullopt;
        return shape->negative ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != buffer + len)
        return std::nullopt;  // cannot happen for a text of the right shape
    return value;
}

bool IsNumber(TextView text, char16_t separator)
{
    return ParseNumber(text, separator).has_value();
}

namespace detail {

Text FormatTwoDecimalsByDigits(double value, char16_t separator)
{
    assert(std::isfinite(value));
    // The shortest digits that read back as this double: d.ddddde±x.
    std::array<char, 32> sci;
    const auto res = std::to_chars(sci.data(), sci.data() + sci.size(),
                                   std::fabs(value), std::chars_format::scientific);
    std::array<char, 20> digits;
    int digitCount = 0;
    const char *p = sci.data();
    for (; p != res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits[digitCount++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);

    // |value| × 100 rounded, as decimal digits, with a spare place in front
    // for a carry. digits[0] stands for 10^exponent, so the hundredths digit
    // is at index exponent + 2 and exponent + 3 digits are kept. The largest
    // double has 309 integer digits.
    std::array<char, 1 + 309 + 2> hundredths;
    const int keep = exponent + 3;
    int length = 1;
    hundredths[0] = '0';
    bool roundUp = false;
    if (keep >= 0) {
        for (int i = 0; i < keep; ++i)
            hundredths[length++] = i < digitCount ? digits[i] : '0';
        roundUp = keep < digitCount && digits[keep] >= '5';
    }
    if (roundUp) {
        int i = length - 1;
        while (hundredths[i] == '9')
            hundredths[i--] = '0';
        ++hundredths[i];  // stops at the spare '0' in front at the latest
    }
    int first = 0;  // drop leading zeros, but keep "0" before the separator
    while (first < length - 3 && hundredths[first] == '0')
        ++first;
    const bool isZero = std::all_of(hundredths.begin() + first, hundredths.begin() + length,
                                    [](char c) { return c == '0'; });

    Text out;
    const int intDigits = std::max(length - first - 2, 1);
    out.reserve(static_cast<std::size_t>(intDigits + 4));
    if (value < 0 && !isZero)
        out += u'-';
    if (length - first < 3)
        out += u'0';
    for (int i = first; i < length - 2; ++i)
        out += static_cast<char16_t>(hundredths[i]);
    out += separator;
    out += static_cast<char16_t>(length >= 2 ? hundredths[length - 2] : '0');
    out += static_cast<char16_t>(hundredths[length - 1]);
    return out;
}

}  // namespace detail

namespace {

// Writes [-]hundreds/100 with two decimals.
Text writeHundredths(bool negative, std::uint64_t hundredths, char16_t separator)
{
    std::array<char16_t, 24> buf;
    auto pos = buf.size();
    const auto digit = [&](std::uint64_t d) { buf[--pos] = static_cast<char16_t>(u'0' + d); };
    digit(hundredths % 10);
    hundredths /= 10;
    digit(hundredths % 10);
    hundredths /= 10;
    buf[--pos] = separator;
    do {
        digit(hundredths % 10);
        hundredths /= 10;
    } while (hundredths != 0);
    if (negative)
        buf[--pos] = u'-';
    return Text(buf.data() + pos, buf.size() - pos);
}

}  // namespace

Text FormatTwoDecimals(double value, char16_t separator)
{
    // The shortest decimal form is costly to produce, and it decides the
    // rounding only when the value lies within an ulp or two of a tie
    // (x.xx5). Everywhere else the exact value of the double falls on the
    // same side of every tie, so it is rounded directly: value × 100 is
    // split exactly into a double and its error with an fma.
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e12))
        return detail::FormatTwoDecimalsByDigits(value, separator);
    const double scaled = magnitude * 100;
    const double error = std::fma(magnitude, 100, -scaled);  // exact: scaled + error == magnitude × 100
    const double whole = std::floor(scaled);
    const double fromTie = (scaled - whole - 0.5) + error;   // sign is exact
    const double ulp = std::nextafter(magnitude, HUGE_VAL) - magnitude;
    if (std::fabs(fromTie) <= 400 * ulp)
        return detail::FormatTwoDecimalsByDigits(value, separator);
    const auto hundredths = static_cast<std::uint64_t>(whole) + (fromTie > 0 ? 1 : 0);
    return writeHundredths(value < 0 && hundredths != 0, hundredths, separator);
}

Text IntegerText(std::int16_t value)
{
    std::array<char, 8> buf;
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return Text(buf.data(), res.ptr);
}

}  // namespace dorvask
