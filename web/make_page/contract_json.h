// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers that the page's script and its tests share with the models
// (contract.h and control.h of the models), as JSON: the windows, the kinds
// of control and what a menu command does. make_page writes it into the
// page, and beside it for the tests.

#include <string>

namespace page {

std::string ContractJson();

}  // namespace page
