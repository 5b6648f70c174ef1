// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The web app manifest, which lets a browser install the page as an app.

#include <string>

namespace page {

std::string Manifest();

}  // namespace page
