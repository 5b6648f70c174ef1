// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The characters that the page's fonts are cut down to: every text that
// the models can show, in either mode, and whatever a reader types in the
// Latin alphabet and digits.

#include <set>

namespace page {

std::set<char32_t> Glyphs();

// The characters of a number as a field shows it: what the face of the
// given value is cut down to, for it shows nothing else for longer than a
// keystroke takes to be eaten back.
std::set<char32_t> NumberGlyphs();

}  // namespace page
