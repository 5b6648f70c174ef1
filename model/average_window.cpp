// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "average_window.h"

#include "average.h"

namespace dorvask {

Text AverageWindow::Caption() { return {}; }
Text AverageWindow::AccessibleName() { return u"Скорость/время"; }
Text AverageWindow::CloseName() { return u"Закрыть"; }

std::vector<const char *> AverageWindow::FocusOrder()
{
    return {"Text1", "Text2", "Text3", "Text4"};
}

AverageWindow::AverageWindow(char16_t separator) : m_separator(separator)
{
    struct Definition {
        const char *name;
        ControlKind kind;
        const char16_t *text;  // a label's caption, a field's name
    };
    using K = ControlKind;
    const Definition definitions[ControlCount] = {
        {"Label1", K::Label, u"Дистанция, км"},
        {"Text1", K::Field, u"Дистанция, км"},
        {"Label2", K::Label, u"Время"},
        {"Text2", K::Field, u"Время, часы"},
        {"Label3", K::Label, u"ч"},
        {"Text3", K::Field, u"Время, минуты"},
        {"Label4", K::Label, u"м"},
        {"Text4", K::Field, u"Время, секунды"},
        {"Label5", K::Label, u"с"},
        {"Label6", K::Label, u"Средняя скорость, км/ч"},
        {"Text5", K::Cell, u"Средняя скорость, км/ч"},
    };
    for (const Definition &d : definitions) {
        Control c;
        c.name = d.name;
        c.kind = d.kind;
        c.parent = -1;
        if (d.kind == K::Label)
            c.text = d.text;
        else
            c.accessibleName = d.text;
        c.enabled = d.kind != K::Cell;
        m_controls.push_back(std::move(c));
    }
}

FieldEdit AverageWindow::TextChanged(int id, TextView text, int /*caret*/, int /*selectionStart*/,
                                     int /*selectionLength*/)
{
    if (id != Text1 && id != Text2 && id != Text3 && id != Text4)
        return {};
    m_controls[static_cast<std::size_t>(id)].text.assign(text);
    CalcAverage();
    return {};
}

void AverageWindow::CalcAverage()
{
    // Where a toolkit raises a field's change notification inside the write,
    // writing a "0" into a time field would run this routine again, nested;
    // the core makes every correction first and then works out the speed
    // once, which ends in the same fields.
    AverageFields f;
    f.distance = control(Text1).text;
    f.hours = control(Text2).text;
    f.minutes = control(Text3).text;
    f.seconds = control(Text4).text;
    f.speed = control(Text5).text;
    dorvask::CalcAverage(f, m_separator);
    m_controls[Text2].text = std::move(f.hours);
    m_controls[Text3].text = std::move(f.minutes);
    m_controls[Text4].text = std::move(f.seconds);
    m_controls[Text5].text = std::move(f.speed);
}

}  // namespace dorvask
