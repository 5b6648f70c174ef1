// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page's colours, all of them: its light and its dark scheme, and the
// colours worked out from them by the desktop's own rules (readable.h) for
// the results and for every control that the models draw in a colour of
// its own. The style sheet names them only as custom properties.

#include "control.h"

#include <string>
#include <vector>

namespace page {

struct Scheme {
    const char *name;  // "light", "dark"
    dorvask::Rgb window, field, cell, text;
    dorvask::Rgb line;   // borders
    dorvask::Rgb focus;  // the focus ring, the active entry of a list, the options' mark
    dorvask::Rgb disc;   // behind the bike, which is drawn in black
    const char *shadow;    // under a list or a menu that opens
    const char *backdrop;  // over the window behind a dialog
};
const std::vector<Scheme> &Schemes();
const Scheme &SchemeNamed(const std::string &name);

// A control that the models draw in its own colour, and its element's id.
struct Coloured {
    std::string elementId;
    const dorvask::Control *control;
};

// A scheme's custom properties: its colours, the results' grey, and one
// --colour-ID for each coloured control, in a shade that reads on the
// background that the control is drawn on.
std::string SchemeProperties(const Scheme &scheme, const std::vector<Coloured> &coloured);
// The rules that draw each coloured control in its property.
std::string ColouredRules(const std::vector<Coloured> &coloured);

}  // namespace page
