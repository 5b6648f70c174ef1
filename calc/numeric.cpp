// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

    // The reading wants ASCII with a point. Short texts (all that the gear
    // table sees) are copied onto the stack; only a long paste allocates.
    // A trailing separator adds nothing to the value and is left out.
    const TextView number = shape->trailingSeparator ? text.substr(0, text.size() - 1) : text;
    std::array<char, 64> small;
    std::string large;
    char *buffer = small.data();
    if (number.size() >= small.size()) {
        large.resize(number.size() + 1);
        buffer = large.data();
    }
    std::size_t len = 0;
    for (char16_t c : number)
        buffer[len++] = (c == separator) ? '.' : static_cast<char>(c);
    buffer[len] = '\0';

    const double value = detail::ReadDecimal(buffer, len);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

bool IsNumber(TextView text, char16_t separator)
{
    return ParseNumber(text, separator).has_value();
}

namespace detail {

// The two places where the core leans on the C++ library's floating-point
// <charconv>. A library without it (libc++ 14, the page's WebAssembly)
// reads and writes through the C library instead, which is exact too: the
// tests hold both ways to each other on the desktop, where both are there.
#if defined(__cpp_lib_to_chars)
constexpr bool LibraryCharconv = true;
#else
constexpr bool LibraryCharconv = false;
#endif

double ReadDecimalByLibrary([[maybe_unused]] const char *ascii, [[maybe_unused]] std::size_t length)
{
#if defined(__cpp_lib_to_chars)
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii, ascii + length, value);
    if (ec == std::errc::result_out_of_range) {
        // A text with a nonzero integer part is at least 1 and so can only
        // have overflowed; anything else was too small and rounds to zero.
        const std::size_t sign = ascii[0] == '-' ? 1 : 0;
        std::size_t i = sign;
        bool atLeastOne = false;
        for (; i < length && ascii[i] != '.'; ++i)
            atLeastOne = atLeastOne || ascii[i] != '0';
        if (atLeastOne)
            return sign ? -HUGE_VAL : HUGE_VAL;
        return sign ? -0.0 : 0.0;
    }
    assert(ec == std::errc() && end == ascii + length);
    return value;
#else
    return ReadDecimalByC(ascii, length);
#endif
}

double ReadDecimalByC(const char *ascii, std::size_t length)
{
    // strtod reads the decimal point of the C library's locale: a program
    // that set the user's locale may have a comma there.
    const char point = *std::localeconv()->decimal_point;
    std::string text(ascii, length);
    if (point != '.')
        std::replace(text.begin(), text.end(), '.', point);
    // Beyond the range of a double it gives an infinity, below it the
    // nearest subnormal or a signed zero, as the library's reading does.
    return std::strtod(text.c_str(), nullptr);
}

double ReadDecimal(const char *ascii, std::size_t length)
{
    return LibraryCharconv ? ReadDecimalByLibrary(ascii, length) : ReadDecimalByC(ascii, length);
}

ShortestDigits ShortestByLibrary([[maybe_unused]] double magnitude)
{
    ShortestDigits out;
#if defined(__cpp_lib_to_chars)
    std::array<char, 32> sci;
    const auto res = std::to_chars(sci.data(), sci.data() + sci.size(), magnitude, std::chars_format::scientific);
    const char *p = sci.data();
    for (; p != res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            out.digits[static_cast<std::size_t>(out.count++)] = *p;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, out.exponent);
#else
    out = ShortestByC(magnitude);
#endif
    return out;
}

ShortestDigits ShortestByC(double magnitude)
{
    // The fewest significant digits of which some form reads back as the
    // same double, and of those forms the nearest to it: the library's
    // answer. At each length the forms that can read back are the two that
    // bracket the value. "%.*e" gives the nearest of them, correctly rounded;
    // the other one, on the far side of the value, reads back only where the
    // value's neighbours lie unevenly around it (a power of two).
    const auto readsBack = [magnitude](const ShortestDigits &d) {
        std::array<char, 40> text{};
        std::size_t n = 0;
        for (int i = 0; i < d.count; ++i) {
            text[n++] = d.digits[static_cast<std::size_t>(i)];
            if (i == 0)
                text[n++] = *std::localeconv()->decimal_point;  // strtod reads the locale's point
        }
        std::snprintf(text.data() + n, text.size() - n, "e%d", d.exponent);
        return std::strtod(text.data(), nullptr) == magnitude;
    };
    ShortestDigits nearest;
    for (int precision = 0; precision < 17; ++precision) {
        std::array<char, 40> sci{};
        const int written = std::snprintf(sci.data(), sci.size(), "%.*e", precision, magnitude);
        nearest = {};
        const char *p = sci.data();
        const char *end = sci.data() + written;
        for (; p != end && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9')
                nearest.digits[static_cast<std::size_t>(nearest.count++)] = *p;
        nearest.exponent = std::atoi(p + 1);
        if (readsBack(nearest))
            break;
        // One unit in the last place further, away from the nearest form.
        const bool nearestIsAbove = std::strtod(sci.data(), nullptr) > magnitude;
        ShortestDigits other = nearest;
        int i = other.count - 1;
        if (nearestIsAbove) {
            for (; i >= 0 && other.digits[static_cast<std::size_t>(i)] == '0'; --i)
                other.digits[static_cast<std::size_t>(i)] = '9';
            --other.digits[static_cast<std::size_t>(i)];
            if (other.digits[0] == '0') {  // 1.000 less a unit is 9.99 of the next lower power
                std::copy(other.digits.begin() + 1, other.digits.begin() + other.count, other.digits.begin());
                other.digits[static_cast<std::size_t>(other.count - 1)] = '9';
                --other.exponent;
            }
        } else {
            for (; i >= 0 && other.digits[static_cast<std::size_t>(i)] == '9'; --i)
                other.digits[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++other.digits[static_cast<std::size_t>(i)];
            } else {  // 9.99 and a unit is 1.00 of the next higher power
                other.digits[0] = '1';
                ++other.exponent;
            }
        }
        if (readsBack(other)) {
            nearest = other;
            break;
        }
    }
    while (nearest.count > 1 && nearest.digits[static_cast<std::size_t>(nearest.count - 1)] == '0')
        --nearest.count;
    return nearest;
}

ShortestDigits Shortest(double magnitude)
{
    return LibraryCharconv ? ShortestByLibrary(magnitude) : ShortestByC(magnitude);
}

Text FormatTwoDecimalsByDigits(double value, char16_t separator)
{
    assert(std::isfinite(value));
    // The shortest digits that read back as this double: d.dddd × 10^exponent.
    const ShortestDigits shortest = detail::Shortest(std::fabs(value));
    const auto &digits = shortest.digits;
    const int digitCount = shortest.count;
    const int exponent = shortest.exponent;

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
    // The shortest decimal form is costly to produce, and it can decide the
    // rounding otherwise than the exact value only when the value lies
    // within about an ulp of a tie (x.xx5). Everywhere else the exact value
    // of the double falls on the same side of every tie as its shortest
    // form, so it is rounded directly: value × 100 is split exactly into a
    // double and its error with an fma. Values within 400 ulps of a tie, a
    // margin far wider than that, go the slow way.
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
