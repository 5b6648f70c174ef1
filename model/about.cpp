// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "about.h"

#include "dorvask_config.h"
#include "utf8.h"

namespace dorvask {

// The facts come from CMake as UTF-8; a builder may set a contact with
// any characters.
Text ApplicationTitle() { return FromUtf8(DORVASK_TITLE); }
Text VersionText() { return FromUtf8(DORVASK_VERSION); }
Text ContactAddress(int which) { return FromUtf8(which == 0 ? DORVASK_CONTACT_1 : DORVASK_CONTACT_2); }

}  // namespace dorvask
