// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A model's texts as the page's files write them.

#include "numeric.h"
#include "readable.h"

#include <string>

namespace page {

// For an element's content or an attribute's value.
std::string Escaped(dorvask::TextView text);
std::string Escaped(const std::string &utf8);
// A JSON string, quotes and all.
std::string JsonString(dorvask::TextView text);
std::string JsonString(const std::string &utf8);
// "#rrggbb".
std::string Hex(const dorvask::Rgb &c);

}  // namespace page
