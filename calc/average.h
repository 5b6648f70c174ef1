// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The average speed: a distance in km over a time given as hours, minutes
// and seconds, each of which may be any number (90 minutes, -60 minutes,
// 1,5 hours).

#include "numeric.h"

namespace dorvask {

// The texts of the speed/time window's fields. The window copies its
// controls into this record, runs CalcAverage and copies the fields back.
struct AverageFields {
    Text distance;  // km
    Text hours;
    Text minutes;
    Text seconds;
    Text speed;     // km/h, output
};

// A time field that does not hold a number becomes "0". Then the speed is
// the distance over the total time, written with two decimals; when the
// distance can't be read, the total time is 0 or anything overflows, the
// speed keeps its text.
void CalcAverage(AverageFields &fields, char16_t separator);

}  // namespace dorvask
