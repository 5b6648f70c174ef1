// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core's readable colours (readable.h) on Qt's colours.

#include "readable.h"

#include <QColor>

namespace dorvask {

// Alpha is dropped here and toQColor gives back an opaque colour, so a translucent colour is
// judged as if solid.
inline Rgb toRgb(const QColor &c) { return {c.red(), c.green(), c.blue()}; }
inline QColor toQColor(const Rgb &c) { return QColor(c.red, c.green, c.blue); }

// The Rgb argument selects the core's overload; passing the QColor itself would recurse without
// end.
inline double RelativeLuminance(const QColor &c) { return RelativeLuminance(toRgb(c)); }
inline double ContrastRatio(const QColor &a, const QColor &b) { return ContrastRatio(toRgb(a), toRgb(b)); }
inline QColor ReadableOn(const QColor &wanted, const QColor &background)
{
    // Even a wanted colour returned unchanged passes through Rgb, so it comes back opaque.
    return toQColor(ReadableOn(toRgb(wanted), toRgb(background)));
}
inline QColor ReadableGrey(const QColor &text, const QColor &background)
{
    return toQColor(ReadableGrey(toRgb(text), toRgb(background)));
}

}  // namespace dorvask
