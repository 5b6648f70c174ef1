// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <QRect>
#include <QSize>

namespace dorvask {

// The layout is drawn in twips: 1440 to the inch, 15 to a pixel at 96 dpi.
// Qt's device-independent pixels are 96-dpi pixels, so high-dpi scaling
// carries the layout to other screens.
constexpr int TwipsPerPixel = 15;

inline QRect twipsRect(const Placement &p)
{
    return {p.left / TwipsPerPixel, p.top / TwipsPerPixel, p.width / TwipsPerPixel, p.height / TwipsPerPixel};
}

inline QSize twipsSize(const TwipsSize &s) { return {s.width / TwipsPerPixel, s.height / TwipsPerPixel}; }

}  // namespace dorvask
