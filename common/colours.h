// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colours that stay readable on the desktop's palette, light or dark,
// judged by the contrast ratio of the Web Content Accessibility Guidelines.

#include <QColor>

#include <algorithm>
#include <cmath>

namespace dorvask {

inline double RelativeLuminance(const QColor &c)
{
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// From 1 (the same colour) to 21 (black on white); text reads from 4.5 on.
inline double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline QColor Mix(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// The colour asked for wherever it reads (pure blue on a light window does,
// at about 7:1); on a background where it does not (pure blue on a dark
// window is 1.5:1), the same hue mixed towards white or black until it reads
// at 7:1.
inline QColor ReadableOn(const QColor &wanted, const QColor &background)
{
    constexpr double Reads = 4.5;
    constexpr double ReadsWell = 7.0;
    if (ContrastRatio(wanted, background) >= Reads)
        return wanted;
    const QColor away = RelativeLuminance(background) < 0.18 ? QColor(255, 255, 255) : QColor(0, 0, 0);
    constexpr int Steps = 64;
    for (int step = 1; step < Steps; ++step) {
        const QColor c = Mix(wanted, away, static_cast<double>(step) / Steps);
        if (ContrastRatio(c, background) >= ReadsWell)
            return c;
    }
    return away;
}

// Text greyed towards its background, as disabled text is, but only as far
// as it still reads at 7:1: small text is drawn with soft edges, and its
// thin strokes show lighter than the colour they are drawn in.
inline QColor ReadableGrey(const QColor &text, const QColor &background)
{
    constexpr double Floor = 7.0;
    constexpr int Steps = 64;
    QColor grey = text;
    for (int step = 1; step < Steps; ++step) {
        const QColor c = Mix(text, background, static_cast<double>(step) / Steps);
        if (ContrastRatio(c, background) < Floor)
            break;
        grey = c;
    }
    return grey;
}

}  // namespace dorvask
