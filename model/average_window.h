// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The speed/time window frmST without a widget: a distance and a time in
// hours, minutes and seconds in, the average speed out, recomputed on every
// change of an input field. The Qt window and the page's dialog are its
// two front ends.

#include "control.h"

#include <vector>

namespace dorvask {

class AverageWindow {
public:
    // The controls in tab order, each label before its field.
    enum Id : int {
        Label1, Text1,  // distance, km
        Label2, Text2,  // hours
        Label3, Text3,  // minutes
        Label4, Text4,  // seconds
        Label5,
        Label6, Text5,  // average speed, km/h: shown only
        ControlCount
    };

    // The window shows no caption; a screen reader hears it by the command
    // that opens it.
    static Text Caption();
    static Text AccessibleName();
    static Text CloseName();  // its close box
    static std::vector<const char *> FocusOrder();

    // Where each control lies, in twips, and the size of the client area
    // (average_layout.cpp).
    static const std::vector<Placement> &Layout();
    static constexpr TwipsSize ClientSize{2880, 1815};

    explicit AverageWindow(char16_t separator);

    const std::vector<Control> &controls() const { return m_controls; }
    const Control &control(int id) const { return m_controls[static_cast<std::size_t>(id)]; }
    bool IsTabStop(int id) const
    {
        return id >= 0 && id < ControlCount && dorvask::IsTabStop(control(id), FocusOrder());
    }

    // An input field (Text1 to Text4) holds a new text, with the caret
    // (cursor) and the other end of the selection (anchor) as given: the
    // average is worked out again, and a time field that holds no number
    // becomes "0", selected, so that what the person types next takes its
    // place: the hours emptied and then 1 typed are one hour, not ten.
    // Nothing is eaten back here.
    FieldEdit TextChanged(int id, TextView text, int cursor, int anchor);

private:
    // `typed` is the field whose change runs it.
    void CalcAverage(int typed);

    char16_t m_separator;
    std::vector<Control> m_controls;
};

}  // namespace dorvask
