// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts between UTF-16, as the fields hold them, and UTF-8, as the build's
// facts come in and as the page's files are written.

#include "numeric.h"

#include <string>

namespace dorvask {

// A malformed sequence gives what its bits say, never more than is there.
Text FromUtf8(const char *utf8);
std::string ToUtf8(TextView text);

}  // namespace dorvask
