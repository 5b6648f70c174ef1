// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page.h"

#include "contract_json.h"
#include "markup.h"

#include <QLocale>

#include <stdexcept>

using namespace dorvask;

namespace page {
namespace {

using Model = GearWindow;

// A field that takes a number, typed or within a list: a phone shows its
// keyboard of digits, with its Enter key as "done", since what is typed
// shows its result at once and there is nothing to send or to go on to.
const char *const TypedAttributes
    = "type=\"text\" inputmode=\"decimal\" enterkeyhint=\"done\" autocomplete=\"off\" spellcheck=\"false\"";

// The decimal separator of the page's own language, Russian, in every
// country's form of it (Qt's copy of CLDR): a reader whose browser speaks
// it is spared asking the browser.
std::string russianSeparator()
{
    const QLocale russian(QLocale::Russian);
    const QChar separator = russian.decimalPoint().at(0);
    for (const QLocale &l : QLocale::matchingLocales(QLocale::Russian, QLocale::AnyScript, QLocale::AnyTerritory))
        if (l.decimalPoint() != russian.decimalPoint())
            throw std::runtime_error("Russian is not written with one decimal separator");
    return Escaped(Text(1, separator.unicode()));
}

}  // namespace

Text Description()
{
    const Text message = Model::AboutMessage();
    return message.substr(0, message.find(u'\r'));
}

Page::Page(bool floor) : m_gears(u','), m_average(u','), m_floor(floor)
{
    m_gears.Form_Load();
    const auto fixed = [](std::string text) { return [text](const std::string &) { return text; }; };
    const auto of = [this](auto field) {
        return [this, field](const std::string &argument) { return field(*control(argument).control); };
    };
    m_directives = {
        {"caption", fixed(Escaped(Model::Caption()))},
        {"separator", fixed(russianSeparator())},
        {"description", fixed(Escaped(Description()))},
        {"contract", fixed(ContractJson())},
        {"id", [this](const std::string &a) { return idAttributes(a); }},
        {"for", [this](const std::string &a) { return control(a).elementId; }},
        {"text", of([](const Control &c) { return Escaped(c.text); })},
        {"name", of([](const Control &c) { return Escaped(c.accessibleName); })},
        {"tip", of([](const Control &c) { return Escaped(c.toolTip); })},
        {"checked", of([](const Control &c) { return std::string(c.checked ? " checked" : ""); })},
        {"disabled", of([](const Control &c) { return std::string(c.enabled ? "" : " disabled"); })},
        {"items", of([this](const Control &c) { return selectItems(c); })},
        {"combo", [this](const std::string &a) { return combo(a); }},
        {"typed", fixed(TypedAttributes)},
        {"sprockets", [this](const std::string &) { return sprockets(); }},
        {"menus", [this](const std::string &) { return menus(); }},
        {"focus-order", [this](const std::string &a) { return focusOrder(a); }},
        {"window-id", [](const std::string &a) {
             return std::to_string(static_cast<int>(a == "st" ? WindowId::SpeedTime : WindowId::Gears));
         }},
        {"st-name", fixed(Escaped(AverageWindow::AccessibleName()))},
        {"close-name", fixed(Escaped(AverageWindow::CloseName()))},
        {"about-title", fixed(Escaped(Model::AboutTitle()))},
        {"about-button", fixed(Escaped(Model::AboutButton()))},
        {"about-message", [this](const std::string &) { return aboutMessage(); }},
        {"cannot-start", fixed(Escaped(Model::CannotStart()))},
        {"script", fixed(m_floor ? std::string()
                                 : "<link rel=\"preload\" href=\"core.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n"
                                   "<script type=\"module\" src=\"dorvask.js\"></script>")},
        // "light window": a base colour of a scheme, for the browser's own chrome.
        {"colour", [](const std::string &a) { return Hex(SchemeNamed(a.substr(0, a.find(' '))).window); }},
        {"scheme", [this](const std::string &a) { return SchemeProperties(SchemeNamed(a), coloured()); }},
        {"coloured", [this](const std::string &) { return ColouredRules(coloured()); }},
    };
}

Page::Found Page::control(const std::string &argument) const
{
    const bool speedTime = argument.rfind("st:", 0) == 0;
    const std::string name = speedTime ? argument.substr(3) : argument;
    const auto &controls = speedTime ? m_average.controls() : m_gears.controls();
    const int index = ControlIndex(controls, name.c_str());
    if (index < 0)
        throw std::runtime_error("no control " + argument);
    return {&controls[static_cast<std::size_t>(index)], speedTime ? "frmST-" + name : name, index};
}

std::string Page::idAttributes(const std::string &argument) const
{
    const Found f = control(argument);
    // The control's name, and its place in the window's model, by which the
    // page's script reaches it there.
    std::string out = " id=\"" + f.elementId + "\" data-control=\"" + f.control->name + "\" data-id=\""
                      + std::to_string(f.place) + "\" data-kind=\"" + std::to_string(static_cast<int>(f.control->kind))
                      + "\"";
    // The window opens with the focus at its first Tab stop.
    if (argument == Model::FocusOrder().front())
        out += " autofocus";
    return out;
}

std::string Page::selectItems(const Control &c) const
{
    std::string out;
    for (std::size_t k = 0; k < c.items.size(); ++k)
        out += std::string("<option") + (static_cast<int>(k) == c.selected ? " selected" : "") + ">"
               + Escaped(c.items[k]) + "</option>";
    return out;
}

// A list whose field takes typing: the field, its arrow, and a list of its
// entries that opens under it or over it (what a desktop's editable combo box is).
std::string Page::combo(const std::string &name) const
{
    const Control &c = *control(name).control;
    std::string out = "<div class=\"combo\"><input" + idAttributes(name) + " " + TypedAttributes
                      + " role=\"combobox\" aria-autocomplete=\"none\" aria-expanded=\"false\" aria-controls=\""
                      + name + "-list\" aria-label=\"" + Escaped(c.accessibleName) + "\"";
    if (!c.toolTip.empty())
        out += " title=\"" + Escaped(c.toolTip) + "\"";
    out += " value=\"" + Escaped(c.text) + "\"><span class=\"open\" aria-hidden=\"true\"></span>";
    out += "<ul id=\"" + name + "-list\" role=\"listbox\" aria-label=\"" + Escaped(c.accessibleName)
           + "\" popover=\"manual\">";
    for (std::size_t k = 0; k < c.items.size(); ++k)
        out += "<li role=\"option\" id=\"" + name + "-list-" + std::to_string(k) + "\" aria-selected=\""
               + (static_cast<int>(k) == c.selected ? "true" : "false") + "\">" + Escaped(c.items[k]) + "</li>";
    return out + "</ul></div>";
}

// The sprocket grid as a table of ten rows, one per sprocket: its number,
// its teeth, its result and its development. On a wide screen the style
// sheet lays it out as the window does, two blocks of five columns; the
// lower block's own row captions are for the eye alone.
std::string Page::sprockets() const
{
    const auto header = [this](int id, const char *scope) {
        const Control &c = m_gears.control(id);
        return "<th" + idAttributes(c.name) + scope + ">" + Escaped(c.text) + "</th>";
    };
    std::string out = "<table id=\"grid\" aria-labelledby=\"Frame2-title\"><thead><tr><td></td>";
    for (int id : {Model::Label1, Model::Label14, Model::Label16})
        out += header(id, " scope=\"col\"");
    out += "</tr><tr class=\"lower\" aria-hidden=\"true\"><td></td>";
    for (int id : {Model::Label2, Model::Label18, Model::Label19})
        out += header(id, "");
    out += "</tr></thead><tbody>";
    for (int j = 0; j < SprocketCount; ++j) {
        const Control &list = m_gears.control(Model::Sprocket(j));
        out += "<tr>" + header(Model::NumberLabel(j), " scope=\"row\"");
        out += "<td><select" + idAttributes(list.name) + " aria-label=\"" + Escaped(list.accessibleName) + "\">"
               + selectItems(list) + "</select></td>";
        for (int id : {Model::Result(j), Model::Development(j)}) {
            const Control &c = m_gears.control(id);
            // The table as the window opens, in the page's own separator:
            // it shows at once, and the core rewrites it in the reader's
            // once it has started.
            out += "<td><input" + idAttributes(c.name) + " type=\"text\" aria-label=\"" + Escaped(c.accessibleName)
                   + "\" value=\"" + Escaped(c.text) + "\" disabled></td>";
        }
        out += "</tr>";
    }
    return out + "</tbody></table>";
}

// The menu bar, and the menus that open from it. A page cannot end the
// program: a menu whose command needs a program of its own is left out.
// Each command says what it does and to which window, by the contract's
// numbers.
std::string Page::menus() const
{
    std::string bar = "<div role=\"menubar\" id=\"menuBar\" aria-label=\"" + Escaped(Model::MenuBarName()) + "\">";
    std::string popups;
    bool first = true;
    for (const Model::Menu &m : Model::Menus()) {
        if (NeedsProgram(m.action))
            continue;
        const std::string name = m.name;
        bar += "<button type=\"button\" role=\"menuitem\" id=\"" + name + "-title\" aria-haspopup=\"menu\""
               " aria-expanded=\"false\" aria-controls=\"" + name + "\" tabindex=\"" + (first ? "0" : "-1") + "\">"
               + Escaped(m.caption) + "</button>";
        popups += "<div role=\"menu\" id=\"" + name + "\" aria-labelledby=\"" + name + "-title\" popover=\"manual\">"
                  "<button type=\"button\" role=\"menuitem\" id=\"" + m.commandName + "\" tabindex=\"-1\" data-action=\""
                  + std::to_string(static_cast<int>(m.action)) + "\""
                  + (m.action == CommandAction::OpenWindow
                         ? " data-window=\"" + std::to_string(static_cast<int>(m.window)) + "\""
                         : std::string())
                  + ">" + Escaped(m.commandCaption) + "</button></div>";
        first = false;
    }
    return bar + "</div>" + popups;
}

// The window's Tab stops, as the places of their controls.
std::string Page::focusOrder(const std::string &window) const
{
    const bool speedTime = window == "st";
    std::string out;
    for (const char *name : speedTime ? AverageWindow::FocusOrder() : Model::FocusOrder())
        out += (out.empty() ? "" : " ") + std::to_string(control(speedTime ? std::string("st:") + name : name).place);
    return out;
}

// Its lines, each ended by a carriage return but the last.
std::string Page::aboutMessage() const
{
    std::string out;
    const Text message = Model::AboutMessage();
    std::size_t start = 0;
    for (std::size_t end; (end = message.find(u'\r', start)) != Text::npos; start = end + 1)
        out += Escaped(TextView(message).substr(start, end - start)) + "<br>";
    return out + Escaped(TextView(message).substr(start));
}

std::vector<Coloured> Page::coloured() const
{
    std::vector<Coloured> out;
    for (const Control &c : m_gears.controls())
        if (c.colour)
            out.push_back({c.name, &c});
    for (const Control &c : m_average.controls())
        if (c.colour)
            out.push_back({std::string("frmST-") + c.name, &c});
    return out;
}

}  // namespace page
