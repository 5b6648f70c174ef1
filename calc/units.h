// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The factors between the units that the windows show, as the doubles that
// the calculations divide and multiply by.

namespace dorvask {

constexpr double MillimetresPerMetre = 1000;
constexpr double SecondsPerMinute = 60;  // rev/min to rev/s
constexpr double MinutesPerHour = 60;
constexpr double SecondsPerHour = 3600;
constexpr double KmhPerMetrePerSecond = 3.6;

}  // namespace dorvask
