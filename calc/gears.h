// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The gear table: for each of ten rear sprockets the development (metres
// per crank turn) and either the speed for a given cadence or the cadence
// for a given speed.

#include "numeric.h"

#include <array>

namespace dorvask {

constexpr int SprocketCount = 10;

// The texts of the main window's gear-table fields. The window copies its
// controls into this record, runs CalcGears and copies the cells back.
struct GearFields {
    Text chainring;       // teeth on the chainring
    Text given;           // cadence (rev/min) or speed (km/h)
    bool cadenceGiven = true;
    Text circumference;   // wheel circumference, mm
    std::array<Text, SprocketCount> sprocket;     // empty while none is picked
    std::array<Text, SprocketCount> development;  // m per crank turn, output
    std::array<Text, SprocketCount> result;       // km/h or rev/min, output
};

// Recomputes every column in order. gearRatio is the window's single
// precision ratio; it keeps the last ratio that could be computed, in this
// call or an earlier one, and a column whose ratio can't be computed uses
// it. A step that can't be computed leaves its cell as it was.
void CalcGears(GearFields &fields, float &gearRatio, char16_t separator);

}  // namespace dorvask
