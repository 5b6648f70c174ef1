// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "contract_json.h"

#include "contract.h"
#include "control.h"
#include "markup.h"

#include <iterator>

namespace page {
namespace {

// The array's bound gives N, and each name's number is its position: "a", "b" becomes {"a": 0,
// "b": 1}. The page's markup writes the enum values themselves, so each names table must keep its
// enum's order.
template <std::size_t N>
std::string numbered(const char *const (&names)[N])
{
    std::string out = "{";
    for (std::size_t i = 0; i < N; ++i)
        out += (i ? ", " : "") + JsonString(std::string(names[i])) + ": " + std::to_string(i);
    return out + "}";
}

}  // namespace

std::string ContractJson()
{
    return "{\"windows\": " + numbered(dorvask::WindowIdNames) + ", \"kinds\": " + numbered(dorvask::ControlKindNames)
           + ", \"actions\": " + numbered(dorvask::CommandActionNames) + "}";
}

}  // namespace page
