// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the controls of the speed/time window lie, in twips, within its
// client area: the labels on the left, the fields in one column on the
// right, the three time fields in a row that share their borders, each
// with its unit above it.
#include "average_window.h"

namespace dorvask {

const std::vector<Placement> &AverageWindow::Layout()
{
    static const std::vector<Placement> layout = {
        {Label1, 240, 240, 1215, 255},  {Text1, 1680, 240, 1095, 285},   // distance
        {Label2, 240, 840, 1215, 255},  {Text2, 1680, 840, 375, 285},    // time: hours
        {Label3, 1800, 600, 255, 255},  {Text3, 2040, 840, 375, 285},    // minutes
        {Label4, 2160, 600, 255, 255},  {Text4, 2400, 840, 375, 285},    // seconds
        {Label5, 2520, 600, 255, 255},
        {Label6, 240, 1320, 1215, 375}, {Text5, 1680, 1320, 1095, 285},  // average speed
    };
    return layout;
}

}  // namespace dorvask
