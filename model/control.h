// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One control of a window as a front end sees it, without the widget: what
// kind it is, what it shows and what a screen reader hears by it. The
// models of the two windows hold their controls in these records and
// change them as the window's handlers do; a front end builds its widgets
// or elements from them and writes back into them what the person did.

#include "numeric.h"
#include "readable.h"

#include <cstdint>
#include <optional>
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

// The kinds by the names that the page's script and its tests know them
// by, in the order of the enumeration.
inline constexpr const char *ControlKindNames[] = {"group", "label",     "option", "typedList",
                                                   "list",  "field",     "cell",   "picture"};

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
    // In a field that takes typing: where the caret stands, and the other
    // end of the selection (the caret itself when nothing is selected), as
    // the person left them or as the window put them when it wrote into
    // the field; and how often the window wrote into it, the same text
    // again included. A front end that sees `written` change shows the
    // text with this caret and selection.
    int cursor = 0;
    int anchor = 0;
    int written = 0;
    // The colour its text is drawn in, where it has one of its own: a
    // front end draws it in a shade of it that reads on the desktop's or
    // the page's background (ReadableOn).
    std::optional<Rgb> colour;
};

// What eating a rejected text back did to the field: the characters
// [from, to) went, and the caret stands at from. Nothing went when from
// equals to.
struct FieldEdit {
    int from = 0;
    int to = 0;
};

// A text that the window writes into a field: the text, and the caret
// behind it. Where the person goes on typing, what they type follows what
// the window wrote.
void WriteField(Control &field, Text text);

// Where a control lies and how large it is, in twips (1440 to the inch, 15
// to a pixel at 96 dpi), within the window's client area or the group it
// sits in; how a label's caption stands in its box.
struct Placement {
    int id;  // the control's place in its window's model
    int left, top, width, height;
    bool alignRight = false;
};

struct TwipsSize {
    int width, height;
};

// A window's controls, by position. The models give each an index, and
// front ends may also find one by name.
int ControlIndex(const std::vector<Control> &controls, const char *name);

// Whether Tab stops at a control now: it is one of the window's stops
// (focusOrder), it is enabled, and an option only where it is the checked
// one, so that an option group is one stop, at its selected button.
bool IsTabStop(const Control &control, const std::vector<const char *> &focusOrder);

}  // namespace dorvask
