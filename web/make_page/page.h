// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page's HTML and style sheet, written from the two window models: the
// window as it first shows, every caption, list, name and state of its
// controls, the menus and the dialogs, the contract with the page's script,
// and the colours of both schemes. Each directive of the templates
// (index.html.in, dorvask.css.in) is one entry of the table that
// directives() gives.

#include "average_window.h"
#include "gear_window.h"
#include "schemes.h"
#include "template.h"

#include <string>
#include <vector>

namespace page {

class Page {
public:
    // The floor is the page without a script, its numbers in its HTML,
    // against which the start-up benchmark measures the page.
    explicit Page(bool floor);

    std::string expand(const std::string &templateText) const { return Expand(templateText, m_directives); }

private:
    // The control named by `argument` ("st:NAME" in the speed/time window),
    // with its element's id and its place in its window's model.
    struct Found {
        const dorvask::Control *control;
        std::string elementId;
        int place;
    };
    Found control(const std::string &argument) const;
    std::string idAttributes(const std::string &argument) const;
    std::string selectItems(const dorvask::Control &c) const;
    std::string combo(const std::string &name) const;
    std::string sprockets() const;
    std::string menus() const;
    std::string focusOrder(const std::string &window) const;
    std::string aboutMessage() const;
    std::vector<Coloured> coloured() const;

    dorvask::GearWindow m_gears;
    dorvask::AverageWindow m_average;
    bool m_floor;
    Directives m_directives;
};

// What the program is, for a search engine and an app store: the About
// message's first line.
dorvask::Text Description();

}  // namespace page
