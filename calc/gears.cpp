// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gears.h"

#include "step.h"
#include "units.h"

namespace dorvask {

void CalcGears(GearFields &f, float &gearRatio, char16_t separator)
{
    for (int j = 0; j < SprocketCount; ++j) {
        {
            // The ratio has a Step of its own, so an empty sprocket leaves gearRatio alone without
            // stopping the two calculations that follow.
            Step s(separator);
            const double chainring = s.read(f.chainring);
            const double sprocket = s.read(f.sprocket[j]);
            const float ratio = s.toSingle(s.div(chainring, sprocket));
            if (s.ok())
                gearRatio = ratio;
        }
        {
            Step s(separator);
            const double metres = s.div(s.read(f.circumference), MillimetresPerMetre);
            const double development = s.mul(metres, static_cast<double>(gearRatio));
            if (s.ok())
                f.development[j] = FormatTwoDecimals(development, separator);
        }
        // The result follows the development as shown, two decimals and all,
        // not the unrounded product.
        Step s(separator);
        const double given = s.read(f.given);
        // 39 and 21 teeth on 2155 mm show 4.00, so 90 rev/min gives 21.60, where the unrounded
        // 4.0021 would give 21.61. If the development wasn't rewritten above, its old text is
        // read.
        const double shown = s.read(f.development[j]);
        double result;
        // A shown development of 0.00 still gives a speed, 0.00, but no cadence: that branch
        // divides by it, so the cell keeps its text.
        if (f.cadenceGiven)
            result = s.mul(s.div(s.mul(given, shown), SecondsPerMinute), KmhPerMetrePerSecond);
        else
            result = s.div(s.div(s.mul(given, SecondsPerMinute), shown), KmhPerMetrePerSecond);
        if (s.ok())
            f.result[j] = FormatTwoDecimals(result, separator);
    }
}

}  // namespace dorvask
