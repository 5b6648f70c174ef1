// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

#include <cstring>

namespace dorvask {

// Compares names by their characters, not their pointers, in list order, so the first match wins.
int ControlIndex(const std::vector<Control> &controls, const char *name)
{
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (std::strcmp(controls[i].name, name) == 0)
            return static_cast<int>(i);
    // An empty list also ends here.
    return -1;
}

}  // namespace dorvask
