// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The core's answers to a long stream of inputs, the same stream wherever
// it runs, folded into one hash: built for the desktop and for the page's
// WebAssembly, it shows that both give every number to the digit. Each
// input and answer can also be printed, to find where two builds part.
//
// The stream: doubles from every part of the range, near the ties of two
// decimals and of every size a table shows, through FormatTwoDecimals;
// decimal texts, short and long, through ParseNumber and IsNumber; whole
// gear tables and average speeds from random field texts.

#include "average.h"
#include "gears.h"
#include "numeric.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

using namespace dorvask;

namespace {

struct Random {
    std::uint64_t state;
    std::uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    void add(const void *data, std::size_t size)
    {
        const auto *p = static_cast<const unsigned char *>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    void add(const Text &t) { add(t.data(), t.size() * sizeof(char16_t)); }
};

double anyDouble(Random &r)
{
    switch (r.below(4)) {
    case 0: {  // any finite double
        double v;
        do {
            const std::uint64_t bits = r.next();
            std::memcpy(&v, &bits, sizeof v);
        } while (!std::isfinite(v));
        return v;
    }
    case 1: {  // next to a thousandth, a few ulps either side
        double v = static_cast<double>(static_cast<std::int64_t>(r.next() % 2000000000) - 1000000000) / 1000.0;
        for (int k = r.below(9) - 4; k != 0; k += k > 0 ? -1 : 1)
            v = std::nextafter(v, k > 0 ? HUGE_VAL : -HUGE_VAL);
        return v;
    }
    case 2: {  // the sizes a table shows
        const double numerator = static_cast<double>(r.next() % 100000000);
        return numerator / static_cast<double>(1 + r.below(100000));
    }
    default: {  // every magnitude
        const double mantissa = static_cast<double>(r.next() >> 11);
        return std::ldexp(mantissa, r.below(200) - 100);
    }
    }
}

Text anyText(Random &r, char16_t separator)
{
    static const char16_t others[] = {u'-', u'.', u',', u'e', u' ', u'+', u'x', 0x0661};
    Text t;
    if (r.below(4) == 0)
        t += u'-';
    const int whole = r.below(8) == 0 ? 300 + r.below(40) : r.below(25);
    for (int i = 0; i < whole; ++i)
        t += static_cast<char16_t>(u'0' + r.below(10));
    if (r.below(2)) {
        t += separator;
        const int fraction = r.below(8) == 0 ? 330 + r.below(20) : r.below(20);
        for (int i = 0; i < fraction; ++i)
            t += static_cast<char16_t>(u'0' + r.below(10));
    }
    if (r.below(10) == 0) {
        // (One draw at a time: the order in which a call's arguments are
        // worked out is the compiler's.)
        const auto at = static_cast<std::size_t>(r.below(static_cast<int>(t.size()) + 1));
        t.insert(at, 1, others[r.below(8)]);
    }
    return t;
}

Text shortNumber(Random &r, char16_t separator)
{
    Text t = IntegerText(static_cast<std::int16_t>(r.below(3000)));
    if (r.below(3) == 0) {
        t += separator;
        t += static_cast<char16_t>(u'0' + r.below(10));
    }
    if (r.below(12) == 0)
        t = r.below(2) ? Text() : Text(u"x");
    return t;
}

// Input n of the stream and what the core answers, folded into `hash`;
// printed as well when `print` is set.
void answer(std::uint64_t seed, int n, Hash &hash, bool print)
{
    Random r{seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(n) * 0xBF58476D1CE4E5B9ull + 1};
    const char16_t separator = r.below(2) ? u',' : u'.';
    const auto show = [&](const char *what, const Text &in, const Text &out) {
        if (!print)
            return;
        std::string a(in.begin(), in.end()), b(out.begin(), out.end());
        std::printf("%d %s [%s] -> [%s]\n", n, what, a.c_str(), b.c_str());
    };
    switch (n % 4) {
    case 0: {
        const double v = anyDouble(r);
        const Text shown = FormatTwoDecimals(v, separator);
        hash.add(shown);
        char in[40];
        std::snprintf(in, sizeof in, "%.17g", v);
        show("format", Text(in, in + std::strlen(in)), shown);
        break;
    }
    case 1: {
        const Text text = anyText(r, separator);
        const auto value = ParseNumber(text, separator);
        const double v = value ? *value : 1234.5;
        hash.add(&v, sizeof v);
        const bool number = IsNumber(text, separator);
        hash.add(&number, 1);
        char out[40];
        std::snprintf(out, sizeof out, "%s %.17g", value ? "" : "fails", v);
        show("parse", text, Text(out, out + std::strlen(out)));
        break;
    }
    case 2: {
        GearFields f;
        f.chainring = shortNumber(r, separator);
        f.given = shortNumber(r, separator);
        f.cadenceGiven = r.below(2) == 0;
        f.circumference = shortNumber(r, separator);
        for (auto &s : f.sprocket)
            s = shortNumber(r, separator);
        float ratio = static_cast<float>(r.below(100)) / 7;
        CalcGears(f, ratio, separator);
        Text all;
        for (int j = 0; j < SprocketCount; ++j)
            all += f.development[static_cast<std::size_t>(j)] + u' ' + f.result[static_cast<std::size_t>(j)] + u' ';
        hash.add(all);
        hash.add(&ratio, sizeof ratio);
        show("gears", f.chainring + u'/' + f.circumference + u'/' + f.given, all);
        break;
    }
    default: {
        AverageFields f;
        f.distance = anyText(r, separator);
        f.hours = shortNumber(r, separator);
        f.minutes = shortNumber(r, separator);
        f.seconds = shortNumber(r, separator);
        CalcAverage(f, separator);
        const Text all = f.hours + u' ' + f.minutes + u' ' + f.seconds + u' ' + f.speed;
        hash.add(all);
        show("average", f.distance.substr(0, 40), all);
        break;
    }
    }
}

}  // namespace

// The hash of inputs [0, count) of the stream `seed`, or, with `print`,
// every input and answer. In WebAssembly it is the module's one export.
#ifdef __wasm__
#define DORVASK_ANSWERS_EXPORT __attribute__((export_name("answers")))
#else
#define DORVASK_ANSWERS_EXPORT
#endif
extern "C" DORVASK_ANSWERS_EXPORT std::uint64_t dorvask_answers(std::uint64_t seed, int count, int print)
{
    Hash hash;
    for (int n = 0; n < count; ++n)
        answer(seed, n, hash, print != 0);
    return hash.value;
}

#ifndef __wasm__
int main(int argc, char *argv[])
{
    const std::uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2155;
    const int count = argc > 2 ? std::atoi(argv[2]) : 100000;
    const bool print = argc > 3;
    const std::uint64_t hash = dorvask_answers(seed, count, print);
    if (!print)
        std::printf("%016llx\n", static_cast<unsigned long long>(hash));
    return 0;
}
#endif
