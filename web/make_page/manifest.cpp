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
    return "{\n  \"name\": " + name + ",\n  \"short_name\": " + name + ",\n  \"description\": "
           + JsonString(Description()) + ",\n  \"lang\": \"ru\",\n  \"id\": \".\",\n  \"start_url\": \".\",\n  \"scope\": \".\","
             "\n  \"display\": \"standalone\",\n  \"background_color\": \""
           + Hex(light.window) + "\",\n  \"theme_color\": \"" + Hex(light.window)
           + "\",\n  \"icons\": [{\"src\": \"dorvask.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\", \"purpose\": \"any\"}]\n}\n";
}

}  // namespace page
