// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes.h"

#include "markup.h"

#include <stdexcept>

using dorvask::ControlKind;
using dorvask::Rgb;

namespace page {

// The table is built on the first call and kept until the program ends, so references handed out
// here and by SchemeNamed() stay valid.
const std::vector<Scheme> &Schemes()
{
    // Entries are filled by position, in the order of Scheme's fields; two colours swapped here
    // would still compile.
    static const std::vector<Scheme> schemes = {
        {"light", {0xf2, 0xf2, 0xf2}, {0xff, 0xff, 0xff}, {0xe6, 0xe6, 0xe6}, {0x1a, 0x1a, 0x1a},
         {0x76, 0x76, 0x76}, {0x00, 0x5f, 0xcc}, {0xf2, 0xf2, 0xf2}, "rgb(0 0 0 / .25)", "rgb(0 0 0 / .4)"},
        {"dark", {0x24, 0x24, 0x24}, {0x36, 0x36, 0x36}, {0x2c, 0x2c, 0x2c}, {0xf0, 0xf0, 0xf0},
         {0x8f, 0x8f, 0x8f}, {0x7f, 0xb2, 0xff}, {0xd9, 0xd9, 0xd9}, "rgb(0 0 0 / .25)", "rgb(0 0 0 / .4)"},
    };
    return schemes;
}

// The match is exact and case-sensitive, and an unknown name throws, so a caller never gets a
// default scheme.
const Scheme &SchemeNamed(const std::string &name)
{
    for (const Scheme &s : Schemes())
        if (name == s.name)
            return s;
    throw std::runtime_error("no scheme " + name);
}

namespace {

// What a control's text is drawn on: a field's own background, or the window's.
Rgb backgroundOf(const Scheme &s, const dorvask::Control &c)
{
    return c.kind == ControlKind::TypedList || c.kind == ControlKind::Field ? s.field : s.window;
}

}  // namespace

std::string SchemeProperties(const Scheme &s, const std::vector<Coloured> &coloured)
{
    // The grey is worked out against the cell colour, so changing text or cell changes it too.
    std::string out = "--window: " + Hex(s.window) + "; --field: " + Hex(s.field) + "; --cell: " + Hex(s.cell)
                      + "; --text: " + Hex(s.text) + ";\n  --line: " + Hex(s.line) + "; --focus: " + Hex(s.focus)
                      + "; --disc: " + Hex(s.disc) + ";\n  --shadow: " + s.shadow + "; --backdrop: " + s.backdrop
                      + ";\n  --result-grey: " + Hex(dorvask::ReadableGrey(s.text, s.cell))
                      + ";";
    // The colour is dereferenced unchecked: every control in the list must have one.
    for (const Coloured &c : coloured)
        out += "\n  --colour-" + c.elementId + ": "
               + Hex(dorvask::ReadableOn(*c.control->colour, backgroundOf(s, *c.control))) + ";";
    return out;
}

// Rules name the property, not a shade, so one set serves both schemes. An empty list gives an
// empty string.
std::string ColouredRules(const std::vector<Coloured> &coloured)
{
    std::string out;
    // The newline goes between rules, with none after the last.
    for (const Coloured &c : coloured)
        out += (out.empty() ? "" : "\n") + ("#" + c.elementId + " { color: var(--colour-" + c.elementId + "); }");
    return out;
}

}  // namespace page
