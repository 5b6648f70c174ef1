// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writes the page's files from the two window models, so that no caption,
// list, default or message is written a second time for the page: its
// HTML (the window as it first shows, but for the numbers, which follow
// the reader's language and come from the core at start), its style sheet
// (the light and the dark scheme, with the readable blue and grey worked
// out by the desktop's own rule), its web app manifest, and the list of
// characters that its fonts are cut down to.
//
// Usage: make_page TEMPLATES OUTPUT [--floor FILE]
//   TEMPLATES holds index.html.in and dorvask.css.in; OUTPUT gets
//   index.html, dorvask.css, manifest.webmanifest and glyphs.txt. --floor
//   also writes FILE: the same controls, their numbers filled in, and no
//   script, against which the start-up benchmark measures the page.

#include "average_window.h"
#include "gear_window.h"
#include "readable.h"

#include <QLocale>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace dorvask;

namespace {

using Model = GearWindow;

// The page's two schemes: the window, the fields that take typing, the
// cells that only show, and the text. The blue of the captions and of the
// given value and the grey of the results are worked out from these, each
// on the background it is drawn on.
struct Scheme {
    const char *name;
    Rgb window, field, cell, text;
};
constexpr Rgb PureBlue{0, 0, 255};
const Scheme Schemes[] = {
    {"light", {0xf2, 0xf2, 0xf2}, {0xff, 0xff, 0xff}, {0xe6, 0xe6, 0xe6}, {0x1a, 0x1a, 0x1a}},
    {"dark", {0x24, 0x24, 0x24}, {0x36, 0x36, 0x36}, {0x2c, 0x2c, 0x2c}, {0xf0, 0xf0, 0xf0}},
};

std::string hex(const Rgb &c)
{
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", c.red, c.green, c.blue);
    return out;
}

std::string utf8(TextView text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Text for an element's content or an attribute's value.
std::string escaped(TextView text)
{
    std::string out;
    for (char c : utf8(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string jsonString(TextView text)
{
    std::string out = "\"";
    for (char c : utf8(text)) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

Text description();

class Page {
public:
    explicit Page(bool floor) : m_gears(u','), m_average(u','), m_floor(floor)
    {
        m_gears.Form_Load();
    }

    std::string expand(const std::string &templateText);
    std::set<char32_t> characters() const;

private:
    std::string directive(const std::string &word, const std::string &argument);
    // The control named by `argument` ("st:NAME" in the speed/time window),
    // with its element's id and its place in its window's model.
    const Control &control(const std::string &argument, std::string *id = nullptr, int *place = nullptr) const;
    std::string idAttributes(const std::string &argument) const;
    std::string selectItems(const Control &c) const;
    std::string combo(const std::string &name) const;
    std::string sprockets() const;
    std::string menus() const;

    Model m_gears;
    AverageWindow m_average;
    bool m_floor;
};

const Control &Page::control(const std::string &argument, std::string *id, int *place) const
{
    const bool speedTime = argument.rfind("st:", 0) == 0;
    const std::string name = speedTime ? argument.substr(3) : argument;
    const auto &controls = speedTime ? m_average.controls() : m_gears.controls();
    const int index = ControlIndex(controls, name.c_str());
    if (index < 0)
        throw std::runtime_error("no control " + argument);
    if (id)
        *id = speedTime ? "frmST-" + name : name;
    if (place)
        *place = index;
    return controls[static_cast<std::size_t>(index)];
}

std::string Page::idAttributes(const std::string &argument) const
{
    std::string id;
    int place = -1;
    const Control &c = control(argument, &id, &place);
    // The control's name, and its place in the window's model, by which the
    // page's script reaches it there.
    std::string out = " id=\"" + id + "\" data-control=\"" + c.name + "\" data-id=\"" + std::to_string(place) + "\"";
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
               + escaped(c.items[k]) + "</option>";
    return out;
}

// A list whose field takes typing: the field, and a list of its entries
// that opens below it (what a desktop's editable combo box is).
std::string Page::combo(const std::string &name) const
{
    const Control &c = control(name);
    std::string out = "<div class=\"combo\"><input" + idAttributes(name)
                      + " type=\"text\" inputmode=\"decimal\" autocomplete=\"off\" spellcheck=\"false\""
                        " role=\"combobox\" aria-autocomplete=\"none\" aria-expanded=\"false\" aria-controls=\""
                      + name + "-list\" aria-label=\"" + escaped(c.accessibleName) + "\"";
    if (!c.toolTip.empty())
        out += " title=\"" + escaped(c.toolTip) + "\"";
    out += " value=\"" + escaped(c.text) + "\"><span class=\"open\" aria-hidden=\"true\"></span>";
    out += "<ul id=\"" + name + "-list\" role=\"listbox\" aria-label=\"" + escaped(c.accessibleName)
           + "\" popover=\"manual\">";
    for (std::size_t k = 0; k < c.items.size(); ++k)
        out += "<li role=\"option\" id=\"" + name + "-list-" + std::to_string(k) + "\" aria-selected=\""
               + (static_cast<int>(k) == c.selected ? "true" : "false") + "\">" + escaped(c.items[k]) + "</li>";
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
        return "<th" + idAttributes(c.name) + scope + ">" + escaped(c.text) + "</th>";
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
        out += "<td><select" + idAttributes(list.name) + " aria-label=\"" + escaped(list.accessibleName) + "\">"
               + selectItems(list) + "</select></td>";
        for (int id : {Model::Result(j), Model::Development(j)}) {
            const Control &c = m_gears.control(id);
            // The page's numbers come from the core at start, in the
            // reader's own separator; the floor shows them from the start.
            out += "<td><input" + idAttributes(c.name) + " type=\"text\" aria-label=\"" + escaped(c.accessibleName)
                   + "\" value=\"" + (m_floor ? escaped(c.text) : std::string()) + "\" disabled></td>";
        }
        out += "</tr>";
    }
    return out + "</tbody></table>";
}

// The menu bar, and the menus that open from it. A page cannot end the
// program, so the menu whose one command does that is left out.
std::string Page::menus() const
{
    std::string bar = "<div role=\"menubar\" id=\"menuBar\" aria-label=\"" + escaped(Model::MenuBarName()) + "\">";
    std::string popups;
    bool first = true;
    for (const Model::Menu &m : Model::Menus()) {
        if (std::string(m.commandName) == "mnuExit")
            continue;
        const std::string name = m.name;
        bar += "<button type=\"button\" role=\"menuitem\" id=\"" + name + "-title\" aria-haspopup=\"menu\""
               " aria-expanded=\"false\" aria-controls=\"" + name + "\" tabindex=\"" + (first ? "0" : "-1") + "\">"
               + escaped(m.caption) + "</button>";
        popups += "<div role=\"menu\" id=\"" + name + "\" aria-labelledby=\"" + name + "-title\" popover=\"manual\">"
                  "<button type=\"button\" role=\"menuitem\" id=\"" + m.commandName + "\" tabindex=\"-1\">"
                  + escaped(m.commandCaption) + "</button></div>";
        first = false;
    }
    return bar + "</div>" + popups;
}

std::string Page::directive(const std::string &word, const std::string &argument)
{
    if (word == "caption")
        return escaped(Model::Caption());
    if (word == "separator") {
        // The decimal separator of the page's own language, Russian, in
        // every country's form of it (Qt's copy of CLDR): a reader whose
        // browser speaks it is spared asking the browser.
        const QLocale russian(QLocale::Russian);
        const QChar separator = russian.decimalPoint().at(0);
        for (const QLocale &l : QLocale::matchingLocales(QLocale::Russian, QLocale::AnyScript, QLocale::AnyTerritory))
            if (l.decimalPoint() != russian.decimalPoint())
                throw std::runtime_error("Russian is not written with one decimal separator");
        return escaped(Text(1, separator.unicode()));
    }
    if (word == "description")
        return escaped(description());
    if (word == "id")
        return idAttributes(argument);
    if (word == "for") {
        std::string id;
        control(argument, &id);
        return id;
    }
    if (word == "text")
        return escaped(control(argument).text);
    if (word == "name")
        return escaped(control(argument).accessibleName);
    if (word == "tip")
        return escaped(control(argument).toolTip);
    if (word == "checked")
        return control(argument).checked ? " checked" : "";
    if (word == "disabled")
        return control(argument).enabled ? "" : " disabled";
    if (word == "items")
        return selectItems(control(argument));
    if (word == "combo")
        return combo(argument);
    if (word == "typed")
        return "type=\"text\" inputmode=\"decimal\" autocomplete=\"off\" spellcheck=\"false\"";
    if (word == "sprockets")
        return sprockets();
    if (word == "menus")
        return menus();
    if (word == "focus-order") {
        // The window's Tab stops, as the places of their controls.
        const bool speedTime = argument == "st";
        std::string out;
        for (const char *name : speedTime ? AverageWindow::FocusOrder() : Model::FocusOrder()) {
            int place = -1;
            control(speedTime ? std::string("st:") + name : std::string(name), nullptr, &place);
            out += (out.empty() ? "" : " ") + std::to_string(place);
        }
        return out;
    }
    if (word == "st-name")
        return escaped(AverageWindow::AccessibleName());
    if (word == "close-name")
        return escaped(AverageWindow::CloseName());
    if (word == "about-title")
        return escaped(Model::AboutTitle());
    if (word == "about-button")
        return escaped(Model::AboutButton());
    if (word == "about-message") {
        // Its lines, each ended by a carriage return but the last.
        std::string out;
        const Text message = Model::AboutMessage();
        std::size_t start = 0;
        for (std::size_t end; (end = message.find(u'\r', start)) != Text::npos; start = end + 1)
            out += escaped(TextView(message).substr(start, end - start)) + "<br>";
        return out + escaped(TextView(message).substr(start));
    }
    if (word == "script")
        return m_floor ? std::string()
                       : "<link rel=\"preload\" href=\"core.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n"
                         "<script type=\"module\" src=\"dorvask.js\"></script>";
    if (word == "colour") {
        // "light window": a base colour of a scheme, for the browser's own chrome.
        const std::string scheme = argument.substr(0, argument.find(' '));
        for (const Scheme &s : Schemes)
            if (scheme == s.name)
                return hex(s.window);
    }
    if (word == "scheme") {
        for (const Scheme &s : Schemes) {
            if (argument != s.name)
                continue;
            return "--window: " + hex(s.window) + "; --field: " + hex(s.field) + "; --cell: " + hex(s.cell)
                   + "; --text: " + hex(s.text) + ";\n  --caption-blue: " + hex(ReadableOn(PureBlue, s.window))
                   + "; --given-blue: " + hex(ReadableOn(PureBlue, s.field))
                   + "; --result-grey: " + hex(ReadableGrey(s.text, s.cell)) + ";";
        }
    }
    throw std::runtime_error("unknown directive {{" + word + " " + argument + "}}");
}

std::string Page::expand(const std::string &templateText)
{
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = templateText.find("{{", pos);
        if (open == std::string::npos)
            break;
        const std::size_t close = templateText.find("}}", open);
        out.append(templateText, pos, open - pos);
        const std::string inside = templateText.substr(open + 2, close - open - 2);
        const std::size_t blank = inside.find(' ');
        out += directive(inside.substr(0, blank), blank == std::string::npos ? "" : inside.substr(blank + 1));
        pos = close + 2;
    }
    return out + templateText.substr(pos);
}

std::set<char32_t> Page::characters() const
{
    std::set<char32_t> out;
    const auto add = [&out](TextView text) {
        for (char16_t c : text)
            out.insert(c);
    };
    for (const auto *controls : {&m_gears.controls(), &m_average.controls()})
        for (const Control &c : *controls) {
            add(c.text);
            add(c.accessibleName);
            for (const Text &item : c.items)
                add(item);
        }
    // Both modes' captions and presets, whichever the page shows.
    Model other(u',');
    other.Form_Load();
    other.Clicked(Model::Option2);
    for (const Control &c : other.controls()) {
        add(c.text);
        for (const Text &item : c.items)
            add(item);
    }
    add(Model::Caption());
    add(Model::AboutTitle());
    add(Model::AboutMessage());
    add(Model::AboutButton());
    for (const Model::Menu &m : Model::Menus()) {
        add(m.caption);
        add(m.commandCaption);
    }
    // What anyone types, in the Latin alphabet and digits, and the
    // separators the numbers are written with.
    for (char32_t c = 0x20; c < 0x7F; ++c)
        out.insert(c);
    out.erase(u'\r');
    return out;
}

// What the program is, for a search engine and an app store: the About
// message's first line.
Text description()
{
    const Text message = Model::AboutMessage();
    return message.substr(0, message.find(u'\r'));
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string &path, const std::string &content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string manifest()
{
    const Scheme &light = Schemes[0];
    const std::string name = jsonString(Model::Caption());
    return "{\n  \"name\": " + name + ",\n  \"short_name\": " + name + ",\n  \"description\": "
           + jsonString(description()) + ",\n  \"lang\": \"ru\",\n  \"id\": \".\",\n  \"start_url\": \".\",\n  \"scope\": \".\","
             "\n  \"display\": \"standalone\",\n  \"background_color\": \""
           + hex(light.window) + "\",\n  \"theme_color\": \"" + hex(light.window)
           + "\",\n  \"icons\": [{\"src\": \"dorvask.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\", \"purpose\": \"any\"}]\n}\n";
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--floor")) {
        std::cerr << "usage: make_page TEMPLATES OUTPUT [--floor FILE]\n";
        return 2;
    }
    try {
        const std::string templates = argv[1];
        const std::string output = argv[2];
        const std::string html = readFile(templates + "/index.html.in");
        Page page(false);
        writeFile(output + "/index.html", page.expand(html));
        writeFile(output + "/dorvask.css", page.expand(readFile(templates + "/dorvask.css.in")));
        writeFile(output + "/manifest.webmanifest", manifest());
        std::string glyphs;
        for (char32_t c : page.characters())
            glyphs += utf8(Text(1, static_cast<char16_t>(c)));
        writeFile(output + "/glyphs.txt", glyphs + "\n");
        if (argc == 5) {
            Page floor(true);
            writeFile(argv[4], floor.expand(html));
        }
    } catch (const std::exception &e) {
        std::cerr << "make_page: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
