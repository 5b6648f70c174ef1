// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core's colours (readable.h, whose rules the windows' colours follow)
// as Qt's colours and back.

#include "readable.h"

#include <QColor>

namespace dorvask {

// Alpha is dropped here and toQColor gives back an opaque colour, so a translucent colour is
// judged as if solid.
inline Rgb toRgb(const QColor &c) { return {c.red(), c.green(), c.blue()}; }
inline QColor toQColor(const Rgb &c) { return QColor(c.red, c.green, c.blue); }


}  // namespace dorvask
