// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colours that stay readable on the background they are drawn on, light or
// dark, judged by the contrast ratio of the Web Content Accessibility
// Guidelines. The windows work out their blue and their greyed results with
// these, from the desktop's palette; the page's style sheet is written with
// them, for its light and its dark scheme.

#include <algorithm>
#include <cmath>

namespace dorvask {

// A colour of 8-bit channels.
struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb &a, const Rgb &b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    friend bool operator!=(const Rgb &a, const Rgb &b) { return !(a == b); }
};

inline double RelativeLuminance(const Rgb &c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// From 1 (the same colour) to 21 (black on white); text reads from 4.5 on.
inline double ContrastRatio(const Rgb &a, const Rgb &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline Rgb Mix(const Rgb &from, const Rgb &to, double share)
{
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

// The colour asked for wherever it reads (pure blue on a light window does,
// at about 7:1); on a background where it does not (pure blue on a dark
// window is 1.5:1), the same hue mixed towards white or black until it reads
// at 7:1.
inline Rgb ReadableOn(const Rgb &wanted, const Rgb &background)
{
    constexpr double Reads = 4.5;
    constexpr double ReadsWell = 7.0;
    // Below this luminance white stands out more than black does (their
    // contrast ratios with it are equal at about 0.18).
    constexpr double DarkBelow = 0.18;
    if (ContrastRatio(wanted, background) >= Reads)
        return wanted;
    const Rgb away = RelativeLuminance(background) < DarkBelow ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    constexpr int Steps = 64;
    for (int step = 1; step < Steps; ++step) {
        const Rgb c = Mix(wanted, away, static_cast<double>(step) / Steps);
        if (ContrastRatio(c, background) >= ReadsWell)
            return c;
    }
    return away;
}

// Text greyed towards its background, as disabled text is, but only as far
// as it still reads at 7:1: small text is drawn with soft edges, and its
// thin strokes show lighter than the colour they are drawn in.
inline Rgb ReadableGrey(const Rgb &text, const Rgb &background)
{
    constexpr double Floor = 7.0;
    constexpr int Steps = 64;
    Rgb grey = text;
    for (int step = 1; step < Steps; ++step) {
        const Rgb c = Mix(text, background, static_cast<double>(step) / Steps);
        if (ContrastRatio(c, background) < Floor)
            break;
        grey = c;
    }
    return grey;
}

}  // namespace dorvask
