// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs.h"

#include "average_window.h"
#include "gear_window.h"

using namespace dorvask;

namespace page {

std::set<char32_t> Glyphs()
{
    std::set<char32_t> out;
    const auto add = [&out](TextView text) {
        for (char16_t c : text)
            out.insert(c);
    };
    const auto addControls = [&add](const std::vector<Control> &controls) {
        for (const Control &c : controls) {
            add(c.text);
            add(c.accessibleName);
            for (const Text &item : c.items)
                add(item);
        }
    };
    // Both modes' captions and presets, whichever the page shows.
    GearWindow gears(u',');
    gears.Form_Load();
    addControls(gears.controls());
    gears.Clicked(GearWindow::Option2);
    addControls(gears.controls());
    addControls(AverageWindow(u',').controls());
    add(GearWindow::Caption());
    add(GearWindow::AboutTitle());
    add(GearWindow::AboutMessage());
    add(GearWindow::AboutButton());
    add(GearWindow::CannotStart());
    for (const GearWindow::Menu &m : GearWindow::Menus()) {
        add(m.caption);
        add(m.commandCaption);
    }
    // What anyone types, in the Latin alphabet and digits, and the
    // separators the numbers are written with.
    for (char32_t c = 0x20; c < 0x7F; ++c)
        out.insert(c);
    out.erase(u'\r');
    return out;
}

std::set<char32_t> NumberGlyphs()
{
    const std::u32string characters = U"0123456789.,-\u066B";
    return {characters.begin(), characters.end()};
}

}  // namespace page
