// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

#include <cstring>

namespace dorvask {

// Compares the characters, not the pointers, and the first match wins; -1 must be checked before
// it is used as an index.
int ControlIndex(const std::vector<Control> &controls, const char *name)
{
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (std::strcmp(controls[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

void WriteField(Control &field, Text text)
{
    field.text = std::move(text);
    // Measured after the move, from the field's own text: "2155" puts both ends at 4, so nothing
    // stays selected.
    field.cursor = field.anchor = static_cast<int>(field.text.size());
    ++field.written;
}

bool IsTabStop(const Control &control, const std::vector<const char *> &focusOrder)
{
    bool stop = false;
    for (const char *name : focusOrder)
        stop = stop || std::strcmp(name, control.name) == 0;
    return stop && control.enabled && (control.kind != ControlKind::Option || control.checked);
}

}  // namespace dorvask
