// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The facts about the program that its texts name, fixed when it is built.

#include "numeric.h"

namespace dorvask {

Text ApplicationTitle();          // "Dorvask"
Text VersionText();               // major.minor.revision, "1.0.2"
Text ContactAddress(int which);   // the first (0) or the second (1) address of the About box

}  // namespace dorvask
