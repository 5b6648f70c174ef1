// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The gear calculator window frmDorvask without a widget: its controls,
// lists, presets, defaults and captions, and what its handlers do to them.
// The Qt window and the page are two front ends of this one model: each
// builds its controls from it, tells it what the person did, and shows
// what it then holds.

#include "contract.h"
#include "control.h"
#include "gears.h"

#include <array>
#include <vector>

namespace dorvask {

class GearWindow {
public:
    // The controls, in the order of the window's containment tree.
    enum Id : int {
        Frame4,   // "Задано": the mode, the given value and the wheel
        Option1,  // mode: cadence given, speeds shown
        Option2,  // mode: speed given, cadences shown
        Combo4,   // given value: cadence (rev/min) or speed (km/h)
        Frame3,   // "Ведущее колесо"
        Combo2,   // wheel: four sizes and a typed circumference
        Text3,    // wheel circumference, mm
        Frame1,   // "Ведущая звезда"
        Combo1,   // chainring teeth
        Frame2,   // "Задние звёзды": the sprocket grid
        // Each column, 1 to 10, top to bottom: its number, its sprocket
        // list Combo6(j), its result cell Text1(j), its development cell
        // Text2(j).
        FirstColumn,
        Label1 = FirstColumn + 4 * SprocketCount,  // row captions of the upper block: teeth,
        Label14,                                   // result,
        Label16,                                   // development
        Label2, Label18, Label19,                  // the same for the lower block
        Image1,                                    // the bike
        ControlCount
    };
    static constexpr int NumberLabel(int column) { return FirstColumn + 4 * column; }
    static constexpr int Sprocket(int column) { return FirstColumn + 4 * column + 1; }
    static constexpr int Result(int column) { return FirstColumn + 4 * column + 2; }
    static constexpr int Development(int column) { return FirstColumn + 4 * column + 3; }
    // The column of a sprocket list, or -1 for any other control.
    static constexpr int SprocketColumn(int id)
    {
        return id >= FirstColumn && id < Label1 && (id - FirstColumn) % 4 == 1 ? (id - FirstColumn) / 4 : -1;
    }

    // The window's own texts.
    static Text Caption();
    static Text MenuBarName();  // the menu bar shows no name: it is heard by what it is
    struct Menu {
        const char *name;
        Text caption;
        const char *commandName;
        Text commandCaption;
        CommandAction action;
        WindowId window;  // the window it opens, for OpenWindow
    };
    static std::vector<Menu> Menus();
    // The About box: no title of its own, so the application's; the message
    // in three lines, each ended but the last by a carriage return alone.
    static Text AboutTitle();
    static Text AboutMessage();
    static Text AboutButton();
    // What a front end that could not start the window says in its place,
    // and what the reader can do: a page whose browser cannot run the
    // calculator (no JavaScript or WebAssembly, or a host that forbids or
    // lacks its module).
    static Text CannotStart();
    // The controls that Tab walks, in the window's order.
    static std::vector<const char *> FocusOrder();

    // Where each control lies, in twips, and the size of the client area
    // (gear_layout.cpp); the menu bar lies outside it.
    static const std::vector<Placement> &Layout();
    static constexpr TwipsSize ClientSize{7080, 5385};

    explicit GearWindow(char16_t separator);

    const std::vector<Control> &controls() const { return m_controls; }
    const Control &control(int id) const { return m_controls[static_cast<std::size_t>(id)]; }

    // Whether Tab stops at the control now (control.h's IsTabStop).
    bool IsTabStop(int id) const;

    // The window's load handler: fills the lists and sets the defaults.
    void Form_Load();

    // What the person did, once the control has taken it. Each runs the
    // control's handler, which may recalculate the table.
    //
    // A typed field (Combo1, Combo4, Text3) holds a new text, the caret
    // (cursor) and the other end of the selection (anchor) as given; a
    // rejected text is eaten back from the caret, and the edit says what
    // went. The field's cursor and anchor then say where the caret stands.
    FieldEdit TextChanged(int id, TextView text, int cursor, int anchor);
    // An entry picked from a list (Combo1, Combo4, Combo2, a sprocket list),
    // the one already shown included.
    void Picked(int id, int index);
    // An option button clicked: it is checked now, and the other is not.
    void Clicked(int id);

private:
    Control &at(int id) { return m_controls[static_cast<std::size_t>(id)]; }
    void setListItems(int id, std::vector<Text> items);
    void select(int id, int index);  // as from code: the list's click handler runs
    void setText(int id, Text text);  // as from code: the field's change handler runs

    void Option1_Click();
    void Option2_Click();
    void setUpMode(bool cadenceGiven);
    void Combo2_Click();
    FieldEdit Combo1_Change();
    FieldEdit Combo4_Change();
    FieldEdit Text3_Change();
    FieldEdit filterTypedField(int id, int maxLength);
    void Combo1_Click();
    void Combo4_Click();
    void Combo6_Click(int index);
    void CalcGears();

    char16_t m_separator;
    std::vector<Control> m_controls;
    GearFields m_fields;  // the gear-table fields as CalcGears last saw and wrote them
    // The single-precision ratio that the table carries from one column and
    // one calculation to the next, under the name that the handlers use.
    float GearRatio = 0;
};

}  // namespace dorvask
