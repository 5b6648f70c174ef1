// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the controls of the gear calculator window lie, in twips: within
// the client area, or within the frame a control sits in (its outline
// box, caption band included). The Qt window is built from this table,
// and so is the start-up benchmark's window without logic; the page lays
// itself out by the screen it is on.
#include "gear_window.h"

namespace dorvask {
namespace {

// The sprocket grid: two blocks of five columns, the lower block below
// the upper, the columns side by side.
constexpr int ColumnsPerBlock = 5;
constexpr int GridLeft = 1440;
constexpr int ColumnPitch = 1080;
constexpr int BlockDrop = 1680;
constexpr int CellWidth = 735;
// Each column's number is centred over it.
constexpr int NumberIndent = 240;

}  // namespace

const std::vector<Placement> &GearWindow::Layout()
{
    static const std::vector<Placement> layout = [] {
        constexpr bool Right = true;
        std::vector<Placement> l = {
            {Frame4, 120, 0, 4695, 1815},
            {Option1, 120, 240, 2295, 375},
            {Option2, 120, 720, 2175, 315},
            {Combo4, 3360, 480, 975, 420},
            {Frame3, 120, 1080, 4335, 615},
            {Combo2, 120, 240, 3015, 315},
            {Text3, 3480, 240, 735, 285},
            {Frame1, 4920, 0, 1575, 1815},
            {Combo1, 360, 840, 735, 315},
            {Frame2, 120, 1920, 6855, 3375},
            {Label1, 120, 480, 1215, 255, Right},
            {Label14, 120, 840, 1215, 255, Right},
            {Label16, 360, 1200, 975, 255, Right},
            {Label2, 120, 2160, 1215, 255, Right},
            {Label18, 120, 2520, 1215, 255, Right},
            {Label19, 360, 2880, 975, 255, Right},
            {Image1, 6480, 600, 480, 480},
        };
        for (int j = 0; j < SprocketCount; ++j) {
            const int left = GridLeft + ColumnPitch * (j % ColumnsPerBlock);
            const int drop = BlockDrop * (j / ColumnsPerBlock);
            l.push_back({NumberLabel(j), left + NumberIndent, 240 + drop, 255, 255});
            l.push_back({Sprocket(j), left, 480 + drop, CellWidth, 315});
            l.push_back({Result(j), left, 840 + drop, CellWidth, 285});
            l.push_back({Development(j), left, 1200 + drop, CellWidth, 285});
        }
        return l;
    }();
    return layout;
}

}  // namespace dorvask
