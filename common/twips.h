// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QWidget>

namespace dorvask {

// The layout is drawn in twips: 1440 to the inch, 15 to a pixel at 96 dpi.
// Qt's device-independent pixels are 96-dpi pixels, so high-dpi scaling
// carries the layout to other screens.
constexpr int TwipsPerPixel = 15;

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

inline void placeInTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

}  // namespace dorvask
