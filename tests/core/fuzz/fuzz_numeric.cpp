// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary text through the conversions: IsNumber and ParseNumber agree,
// ParseNumber matches glibc's correctly rounded strtod, whatever
// FormatTwoDecimals writes reads back as the two-decimal value it shows,
// the C library's way of reading and writing (the page's WebAssembly
// uses it) gives what the C++ library's gives, and nothing crashes.

#include "numeric.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace dorvask;

namespace {

void checkFormat(double value, char16_t sep)
{
    if (!std::isfinite(value))
        return;
    if (value != 0) {
        const auto a = detail::ShortestByLibrary(std::fabs(value));
        const auto b = detail::ShortestByC(std::fabs(value));
        if (a.count != b.count || a.exponent != b.exponent || std::memcmp(a.digits.data(), b.digits.data(), static_cast<std::size_t>(a.count)) != 0)
            __builtin_trap();
    }
    const Text shown = FormatTwoDecimals(value, sep);
    if (shown != detail::FormatTwoDecimalsByDigits(value, sep))
        __builtin_trap();  // the shortcut and the shortest digits disagree
    const auto back = ParseNumber(shown, sep);
    if (!back)
        __builtin_trap();  // the program could not read its own output
    // Reading the shown value and writing it again changes nothing.
    if (FormatTwoDecimals(*back, sep) != shown)
        __builtin_trap();
    // And it is the value rounded to hundredths.
    const double error = std::fabs(*back - value);
    if (error > 0.005 + std::fabs(value) * 1e-15)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char16_t sep = (data[0] & 1) ? u',' : u'.';
    Text text;
    for (std::size_t i = 1; i < size; ++i)
        text += static_cast<char16_t>(data[i] == 0xFF ? 0x0661 : data[i]);  // 0xFF: a non-ASCII digit

    const auto parsed = ParseNumber(text, sep);
    if (IsNumber(text, sep) != parsed.has_value())
        __builtin_trap();

    if (parsed) {
        std::string ascii;
        for (char16_t c : text)
            ascii += (c == sep) ? '.' : static_cast<char>(c);
        errno = 0;
        const double reference = std::strtod(ascii.c_str(), nullptr);
        if (std::isfinite(reference) && std::memcmp(&reference, &*parsed, sizeof reference) != 0
            && !(reference == 0 && *parsed == 0))
            __builtin_trap();
        // ("5." is a number too; the separator adds nothing to it.)
        const std::size_t length = ascii.size() - (ascii.back() == '.' ? 1 : 0);
        const double byC = detail::ReadDecimalByC(ascii.data(), length);
        const double byLibrary = detail::ReadDecimalByLibrary(ascii.data(), length);
        if (std::memcmp(&byC, &byLibrary, sizeof byC) != 0)
            __builtin_trap();
        checkFormat(*parsed, sep);
    }

    if (size >= 9) {
        double raw;
        std::memcpy(&raw, data + 1, sizeof raw);
        checkFormat(raw, sep);
    }
    return 0;
}
