// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One control of a window as a front end sees it, without the widget: what
// kind it is, what it shows and what a screen reader hears by it. The
// models of the two windows hold their controls in these records and
// change them as the window's handlers do; a front end builds its widgets
// or elements from them and writes back into them what the person did.

#include "numeric.h"

#include <cstdint>
#include <vector>

namespace dorvask {

enum class ControlKind : std::uint8_t {
    Group,      // a frame with a title, holding other controls
    Label,      // a caption
    Option,     // one option button of the group it sits in
    TypedList,  // a list whose field also takes typing
    List,       // a drop-down list: picks only
    Field,      // a single-line text field that takes typing
    Cell,       // a field that only shows a result
    Picture,
};

struct Control {
    const char *name;  // the control's name, Combo6(3) and all: objectName, element id
    ControlKind kind;
    int parent;        // the group it sits in, or -1 for the window
    Text text;         // caption, field text, or the text in a list's field
    std::vector<Text> items;
    int itemsVersion = 0;  // counts the times the list was filled, for a front end that keeps a copy
    int selected = -1;  // the list's picked entry, -1 for none
    bool enabled = true;
    bool checked = false;
    Text accessibleName;  // what a screen reader hears it by; empty: its text
    Text toolTip;
};

// What eating a rejected text back did to the field: the characters
// [from, to) went, and the caret stands at from. Nothing went when from
// equals to.
struct FieldEdit {
    int from = 0;
    int to = 0;
};

// A window's controls, by position. The models give each an index, and
// front ends may also find one by name.
int ControlIndex(const std::vector<Control> &controls, const char *name);

}  // namespace dorvask
