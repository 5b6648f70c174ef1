// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "average.h"

#include "step.h"
#include "units.h"

namespace dorvask {

void CalcAverage(AverageFields &f, char16_t separator)
{
    // The corrected text is stored in the record itself, so a "0" put in here stays even when the
    // speed below can't be worked out.
    for (Text *time : {&f.hours, &f.minutes, &f.seconds}) {
        if (!IsNumber(*time, separator))
            *time = IntegerText(0);
    }

    Step s(separator);
    const double distance = s.read(f.distance);
    const double hours = s.read(f.hours);
    const double minutes = s.read(f.minutes);
    const double seconds = s.read(f.seconds);
    // Minutes and seconds count as fractions of an hour: 1, 30 and 0 make 1.5 h, so 42 km gives
    // 28.00.
    double total = s.add(s.div(minutes, MinutesPerHour), hours);
    total = s.add(s.div(seconds, SecondsPerHour), total);
    const double speed = s.div(distance, total);
    if (s.ok())
        f.speed = FormatTwoDecimals(speed, separator);
}

}  // namespace dorvask
