// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page's templates: text with directives between double braces,
// "{{word argument}}", each replaced by what its directive gives for the
// argument.

#include <functional>
#include <map>
#include <string>

namespace page {

using Directive = std::function<std::string(const std::string &argument)>;
using Directives = std::map<std::string, Directive>;

// Throws std::runtime_error on a word that no directive has, and on a
// directive that is not closed.
std::string Expand(const std::string &text, const Directives &directives);

}  // namespace page
