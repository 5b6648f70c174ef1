// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "average_window.h"

#include "average.h"

#include <utility>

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

FieldEdit AverageWindow::TextChanged(int id, TextView text, int cursor, int anchor)
{
    if (id != Text1 && id != Text2 && id != Text3 && id != Text4)
        return {};
    Control &field = m_controls[static_cast<std::size_t>(id)];
    field.text.assign(text);
    const int length = static_cast<int>(text.size());
    const auto clamp = [length](int v) { return v < 0 ? 0 : (v > length ? length : v); };
    field.cursor = clamp(cursor);
    field.anchor = clamp(anchor);
    CalcAverage(id);
    return {};
}

void AverageWindow::CalcAverage(int typed)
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
    for (auto [id, text] : {std::pair{Text2, &f.hours}, std::pair{Text3, &f.minutes}, std::pair{Text4, &f.seconds}}) {
        Control &time = m_controls[static_cast<std::size_t>(id)];
        if (time.text == *text)
            continue;
        WriteField(time, std::move(*text));
        // In the field being typed in, the "0" is selected: what is typed
        // next takes its place.
        if (id == typed)
            time.anchor = 0;
    }
    m_controls[Text5].text = std::move(f.speed);
}

}  // namespace dorvask
