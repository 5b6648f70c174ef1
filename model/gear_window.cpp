// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gear_window.h"

#include "about.h"
#include "typed_filter.h"

#include <algorithm>
#include <cstdlib>

namespace dorvask {
namespace {

// The longest text each typed field accepts.
constexpr int ChainringMaxLength = 2;
constexpr int GivenMaxLength = 3;
constexpr int CircumferenceMaxLength = 4;

// What each mode sets up: the given value's presets and the one selected,
// what the given value is, and the caption of the result rows.
struct Mode {
    std::array<std::int16_t, 5> presets;
    std::int16_t preset;  // the one selected when the mode is chosen
    const char16_t *given;
    const char16_t *results;
};
constexpr Mode CadenceGiven = {{50, 70, 90, 120, 140}, 90, u"Частота педалирования, об/мин", u"Скорость, км/ч"};
constexpr Mode SpeedGiven = {{10, 16, 25, 30, 45}, 30, u"Скорость, км/ч", u"Каденс, об/мин"};

// The wheels: four sizes with their rolling circumference in mm, and an
// entry that lets the user type one, starting from a circumference of its
// own.
struct Wheel {
    const char16_t *caption;
    std::int16_t circumference;
    bool typed = false;  // the circumference field takes typing while this wheel is picked
};
constexpr Wheel Wheels[] = {
    {u"20' (bmx, Кама и т.д.)", 1491},
    {u"24' ('Салют', 'Орлёнок')", 1900},
    {u"26' (mtb)", 2050},
    {u"28' (дорожные, шоссейные и т.д.)", 2155},
    {u"Длина окружности колеса, мм", 2155, true},
};

constexpr std::array<std::int16_t, 15> Chainrings = {22, 24, 28, 32, 34, 38, 39, 40, 42, 44, 46, 48, 53, 55, 56};
constexpr int FirstSprocketTeeth = 11;
constexpr int LastSprocketTeeth = 36;

// The start: the road wheel (the 28-inch one, the size of its
// circumference), 39 teeth, sprockets 21 down to 11.
constexpr std::int16_t DefaultWheelCircumference = 2155;
constexpr std::int16_t DefaultChainring = 39;
constexpr std::array<std::int16_t, SprocketCount> DefaultSprockets = {21, 19, 18, 17, 16, 15, 14, 13, 12, 11};

// Where a value stands in its list.
template <typename Values, typename Value>
int indexOf(const Values &values, const Value &value)
{
    for (std::size_t i = 0; i < std::size(values); ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return -1;
}

int defaultWheel()
{
    for (std::size_t i = 0; i < std::size(Wheels); ++i)
        if (!Wheels[i].typed && Wheels[i].circumference == DefaultWheelCircumference)
            return static_cast<int>(i);
    return -1;
}

// Blue, the colour of the given value and of the rows' captions.
constexpr Rgb PureBlue{0, 0, 255};

// The number labels over the columns carry names that do not follow the
// columns: columns 1 to 3 are headed by Label6, Label5 and Label4.
constexpr const char *NumberLabelNames[SprocketCount] = {"Label6", "Label5", "Label4", "Label7", "Label8",
                                                         "Label9", "Label10", "Label11", "Label12", "Label13"};
constexpr const char *SprocketNames[SprocketCount] = {"Combo6(0)", "Combo6(1)", "Combo6(2)", "Combo6(3)", "Combo6(4)",
                                                      "Combo6(5)", "Combo6(6)", "Combo6(7)", "Combo6(8)", "Combo6(9)"};
constexpr const char *ResultNames[SprocketCount] = {"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Text1(4)",
                                                    "Text1(5)", "Text1(6)", "Text1(7)", "Text1(8)", "Text1(9)"};
constexpr const char *DevelopmentNames[SprocketCount] = {"Text2(0)", "Text2(1)", "Text2(2)", "Text2(3)", "Text2(4)",
                                                         "Text2(5)", "Text2(6)", "Text2(7)", "Text2(8)", "Text2(9)"};

const char16_t *const Teeth = u"Число зубьев";
const char16_t *const DevelopmentCaption = u"Шаг, м/об";

// "Шаг, м/об, звезда 8": what a cell holds, and for which column.
Text cellName(const Text &row, int column)
{
    return row + u", звезда " + IntegerText(static_cast<std::int16_t>(column + 1));
}

template <typename Values>
std::vector<Text> integerTexts(const Values &values)
{
    std::vector<Text> texts;
    texts.reserve(std::size(values));
    for (auto v : values)
        texts.push_back(IntegerText(static_cast<std::int16_t>(v)));
    return texts;
}

}  // namespace

Text GearWindow::Caption() { return u"Дорваск"; }
Text GearWindow::MenuBarName() { return u"Главное меню"; }

std::vector<GearWindow::Menu> GearWindow::Menus()
{
    using A = CommandAction;
    return {{"mnuFile", u"Файл", "mnuExit", u"Выход", A::EndProgram, WindowId::Gears},
            {"mnuRash", u"Расчёты", "mnuST", u"Скорость/время", A::OpenWindow, WindowId::SpeedTime},
            {"mnuHelp", u"Помощь", "mnuAbout", u"О программе", A::ShowAbout, WindowId::Gears}};
}

Text GearWindow::AboutTitle() { return ApplicationTitle(); }

Text GearWindow::AboutMessage()
{
    return Text(u"Программа расчёта скорости и частоты педалирования для различных дорвасков.") + u'\r'
           + u"По вопросам работы программы обращайтесь: " + ContactAddress(0) + u", " + ContactAddress(1) + u'\r'
           + u"Разработчики Dorvask, версия:" + VersionText();
}

Text GearWindow::AboutButton() { return u"OK"; }

Text GearWindow::CannotStart()
{
    return u"Калькулятор не смог запуститься в этом браузере: обновите страницу, а если это не поможет, "
           u"включите JavaScript или откройте страницу в другом, более новом браузере.";
}

std::vector<const char *> GearWindow::FocusOrder()
{
    std::vector<const char *> order = {"Combo4", SprocketNames[2], SprocketNames[1], SprocketNames[0]};
    for (int i = 3; i < SprocketCount; ++i)
        order.push_back(SprocketNames[i]);
    for (const char *name : {"Option1", "Option2", "Text3", "Combo2", "Combo1"})
        order.push_back(name);
    return order;
}

bool GearWindow::IsTabStop(int id) const
{
    return id >= 0 && id < ControlCount && dorvask::IsTabStop(control(id), FocusOrder());
}

GearWindow::GearWindow(char16_t separator) : m_separator(separator)
{
    using K = ControlKind;
    m_controls.resize(ControlCount);
    const auto define = [this](int id, const char *name, K kind, int parent, Text text = {}) {
        Control &c = at(id);
        c.name = name;
        c.kind = kind;
        c.parent = parent;
        c.text = std::move(text);
    };
    define(Frame4, "Frame4", K::Group, -1, u"Задано");
    define(Option1, "Option1", K::Option, Frame4, u"Частота педалирования, об/мин ");
    at(Option1).checked = true;
    define(Option2, "Option2", K::Option, Frame4, u"Скорость, км/ч");
    // Placeholders, which Form_Load replaces before the window is first shown.
    define(Combo4, "Combo4", K::TypedList, Frame4, u"Combo3");
    at(Combo4).accessibleName = CadenceGiven.given;
    at(Combo4).colour = PureBlue;
    define(Frame3, "Frame3", K::Group, Frame4, u"Ведущее колесо");
    define(Combo2, "Combo2", K::List, Frame3);
    at(Combo2).accessibleName = at(Frame3).text;
    define(Text3, "Text3", K::Field, Frame3);
    at(Text3).toolTip = u"Длина окружности колеса, мм";
    at(Text3).accessibleName = at(Text3).toolTip;
    define(Frame1, "Frame1", K::Group, -1, u"Ведущая звезда");
    define(Combo1, "Combo1", K::TypedList, Frame1, u"Combo1");
    at(Combo1).toolTip = u"Число зубьев ведущей звезды";
    at(Combo1).accessibleName = at(Combo1).toolTip;
    define(Frame2, "Frame2", K::Group, -1, u"Задние звёзды");
    define(Label1, "Label1", K::Label, Frame2, Teeth);
    define(Label14, "Label14", K::Label, Frame2, CadenceGiven.results);
    define(Label16, "Label16", K::Label, Frame2, DevelopmentCaption);
    define(Label2, "Label2", K::Label, Frame2, Teeth);
    define(Label18, "Label18", K::Label, Frame2, CadenceGiven.results);
    define(Label19, "Label19", K::Label, Frame2, DevelopmentCaption);
    for (int id : {Label1, Label14, Label16, Label2, Label18, Label19})
        at(id).colour = PureBlue;
    for (int j = 0; j < SprocketCount; ++j) {
        define(NumberLabel(j), NumberLabelNames[j], K::Label, Frame2, IntegerText(static_cast<std::int16_t>(j + 1)));
        define(Sprocket(j), SprocketNames[j], K::List, Frame2);
        at(Sprocket(j)).accessibleName = cellName(Teeth, j);
        define(Result(j), ResultNames[j], K::Cell, Frame2);
        at(Result(j)).enabled = false;
        at(Result(j)).accessibleName = cellName(at(Label14).text, j);
        define(Development(j), DevelopmentNames[j], K::Cell, Frame2);
        at(Development(j)).enabled = false;
        at(Development(j)).accessibleName = cellName(DevelopmentCaption, j);
    }
    define(Image1, "Image1", K::Picture, -1);
    at(Image1).accessibleName = u"Велосипед";
}

void GearWindow::setListItems(int id, std::vector<Text> items)
{
    // Appending raises nothing and selects nothing; an editable list keeps
    // the text in its field.
    at(id).items = std::move(items);
    ++at(id).itemsVersion;
    at(id).selected = -1;
}

void GearWindow::select(int id, int index)
{
    Picked(id, index);
}

void GearWindow::setText(int id, Text text)
{
    // Every text that the window writes into a typed field passes its
    // filter, which runs as on any change.
    WriteField(at(id), std::move(text));
    const Control &field = control(id);
    TextChanged(id, Text(field.text), field.cursor, field.anchor);
}

void GearWindow::Form_Load()
{
    setListItems(Combo1, integerTexts(Chainrings));
    std::array<int, LastSprocketTeeth - FirstSprocketTeeth + 1> teeth{};
    for (std::size_t k = 0; k < teeth.size(); ++k)
        teeth[k] = FirstSprocketTeeth + static_cast<int>(k);
    const std::vector<Text> sprockets = integerTexts(teeth);
    for (int j = 0; j < SprocketCount; ++j)
        setListItems(Sprocket(j), sprockets);
    std::vector<Text> wheels;
    for (const Wheel &w : Wheels)
        wheels.emplace_back(w.caption);
    setListItems(Combo2, std::move(wheels));

    Option1_Click();
    select(Combo2, defaultWheel());
    select(Combo1, indexOf(Chainrings, DefaultChainring));
    for (int j = 0; j < SprocketCount; ++j)
        select(Sprocket(j), indexOf(teeth, DefaultSprockets[static_cast<std::size_t>(j)]));
}

FieldEdit GearWindow::TextChanged(int id, TextView text, int cursor, int anchor)
{
    Control &field = at(id);
    field.text.assign(text);
    const int length = static_cast<int>(text.size());
    const auto clamp = [length](int v) { return v < 0 ? 0 : (v > length ? length : v); };
    field.cursor = clamp(cursor);
    field.anchor = clamp(anchor);
    switch (id) {
    case Combo1: return Combo1_Change();
    case Combo4: return Combo4_Change();
    case Text3: return Text3_Change();
    default: return {};
    }
}

void GearWindow::Picked(int id, int index)
{
    Control &list = at(id);
    if (index < -1 || index >= static_cast<int>(list.items.size()))
        return;
    // The wheel already shown, picked again, changes nothing: a typed
    // circumference stays as typed.
    if (id == Combo2 && index == list.selected)
        return;
    list.selected = index;
    // The list's field shows the picked entry before its handler runs.
    if (list.kind == ControlKind::TypedList || list.kind == ControlKind::List)
        WriteField(list, index >= 0 ? list.items[static_cast<std::size_t>(index)] : Text());
    if (id == Combo1)
        Combo1_Click();
    else if (id == Combo4)
        Combo4_Click();
    else if (id == Combo2)
        Combo2_Click();
    else if (SprocketColumn(id) >= 0)
        Combo6_Click(SprocketColumn(id));
}

void GearWindow::Clicked(int id)
{
    if (id != Option1 && id != Option2)
        return;
    // The toolkit checks the clicked button, and clears the other, before
    // the click handler runs.
    at(Option1).checked = id == Option1;
    at(Option2).checked = id == Option2;
    id == Option1 ? Option1_Click() : Option2_Click();
}

void GearWindow::Option1_Click()
{
    setUpMode(true);
}

void GearWindow::Option2_Click()
{
    setUpMode(false);
}

void GearWindow::setUpMode(bool cadenceGiven)
{
    const Mode &mode = cadenceGiven ? CadenceGiven : SpeedGiven;
    // Emptying the list empties its field too; the selection below fills it.
    at(Combo4).text.clear();
    setListItems(Combo4, integerTexts(mode.presets));
    select(Combo4, indexOf(mode.presets, mode.preset));  // recalculates through Combo4_Click
    at(Label14).text = mode.results;
    at(Label18).text = at(Label14).text;
    // A screen reader names the given value and the result cells by what
    // they hold in this mode.
    at(Combo4).accessibleName = mode.given;
    for (int j = 0; j < SprocketCount; ++j)
        at(Result(j)).accessibleName = cellName(at(Label14).text, j);
    CalcGears();
}

void GearWindow::Combo2_Click()
{
    at(Text3).enabled = false;
    const int index = at(Combo2).selected;
    if (index < 0 || index >= static_cast<int>(std::size(Wheels)))
        return;
    const Wheel &wheel = Wheels[static_cast<std::size_t>(index)];
    // The typed circumference's field takes typing before the start value
    // goes into it.
    if (wheel.typed)
        at(Text3).enabled = true;
    setText(Text3, IntegerText(wheel.circumference));
}

FieldEdit GearWindow::Combo1_Change()
{
    return filterTypedField(Combo1, ChainringMaxLength);
}

FieldEdit GearWindow::Combo4_Change()
{
    return filterTypedField(Combo4, GivenMaxLength);
}

FieldEdit GearWindow::Text3_Change()
{
    return filterTypedField(Text3, CircumferenceMaxLength);
}

FieldEdit GearWindow::filterTypedField(int id, int maxLength)
{
    Control &field = at(id);
    Text &text = field.text;
    if (IsAcceptable(text, maxLength, m_separator)) {
        CalcGears();
        return {};
    }
    // A rejected text is eaten back from the caret, one Backspace at a
    // time, until it is acceptable or nothing is left before the caret. The
    // whole cascade is worked out at once and made as one edit: the same
    // text and caret, the table recalculated once if an acceptable text is
    // reached, but no nesting and no relayout per character.
    //
    // The Backspaces go to this field even when another control has the
    // focus: text dropped onto an unfocused field must not eat away the
    // value of the field the user is typing in.
    const int selectionStart = std::min(field.cursor, field.anchor);
    const int selectionLength = std::abs(field.cursor - field.anchor);
    const EatBackEnd end = EatBack(text, field.cursor, selectionStart, selectionLength, maxLength, m_separator);
    if (end.from < end.to) {
        text.erase(static_cast<std::size_t>(end.from), static_cast<std::size_t>(end.to - end.from));
        field.cursor = field.anchor = end.from;
        ++field.written;
    }
    if (end.acceptable)
        CalcGears();
    return {end.from, end.to};
}

void GearWindow::Combo1_Click()
{
    CalcGears();
}

void GearWindow::Combo4_Click()
{
    CalcGears();
}

void GearWindow::Combo6_Click(int /*index*/)
{
    CalcGears();  // every column, not only the one picked
}

void GearWindow::CalcGears()
{
    GearFields &f = m_fields;
    f.chainring = control(Combo1).text;
    f.given = control(Combo4).text;
    f.cadenceGiven = control(Option1).checked;
    f.circumference = control(Text3).text;
    for (int j = 0; j < SprocketCount; ++j) {
        f.sprocket[static_cast<std::size_t>(j)] = control(Sprocket(j)).text;
        f.development[static_cast<std::size_t>(j)] = control(Development(j)).text;
        f.result[static_cast<std::size_t>(j)] = control(Result(j)).text;
    }
    dorvask::CalcGears(f, GearRatio, m_separator);
    for (int j = 0; j < SprocketCount; ++j) {
        at(Development(j)).text = f.development[static_cast<std::size_t>(j)];
        at(Result(j)).text = f.result[static_cast<std::size_t>(j)];
    }
}

}  // namespace dorvask
