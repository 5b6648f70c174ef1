// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "manifest.h"

#include "gear_window.h"
#include "markup.h"
#include "page.h"
#include "schemes.h"

namespace page {

std::string Manifest()
{
    const Scheme &light = SchemeNamed("light");
    const std::string name = JsonString(dorvask::GearWindow::Caption());
    // The bike as drawn, and in the pixels that a phone's launcher wants:
    // Android's Chrome 192 and 512, and a maskable one to fill its shapes
    // (web/tools/app_icons.py draws them as named here).
    struct Icon {
        const char *src, *sizes, *type, *purpose;
    };
    static const Icon icons[] = {
        {"dorvask.svg", "any", "image/svg+xml", "any"},
        {"dorvask-192.png", "192x192", "image/png", "any"},
        {"dorvask-512.png", "512x512", "image/png", "any"},
        {"dorvask-maskable.png", "512x512", "image/png", "maskable"},
    };
    std::string list;
    for (const Icon &i : icons)
        list += std::string(list.empty() ? "" : ",\n    ") + "{\"src\": \"" + i.src + "\", \"sizes\": \"" + i.sizes
                + "\", \"type\": \"" + i.type + "\", \"purpose\": \"" + i.purpose + "\"}";
    // No id: a relative one is taken from the site's root, whichever
    // folder the page is in, and without one the app is its start_url,
    // this folder.
    return "{\n  \"name\": " + name + ",\n  \"short_name\": " + name + ",\n  \"description\": "
           + JsonString(Description()) + ",\n  \"lang\": \"ru\",\n  \"start_url\": \".\",\n  \"scope\": \".\","
             "\n  \"display\": \"standalone\",\n  \"background_color\": \""
           + Hex(light.window) + "\",\n  \"theme_color\": \"" + Hex(light.window)
           + "\",\n  \"icons\": [\n    " + list + "\n  ]\n}\n";
}

}  // namespace page
