// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The two window models, as the page reaches them in WebAssembly: plain
// functions over numbers, and one buffer in the module's memory through
// which every text passes, as UTF-16, both ways. A window is its
// WindowId, a control its index in the window's model, a kind its
// ControlKind: the contract that make_page writes into the page.

#include "average_window.h"
#include "gear_window.h"
#include "typed_filter.h"

#include <cstring>
#include <memory>

using namespace dorvask;

// Exported under its short name; the function itself carries a prefix, so
// that none stands in for a C library function of the same name (open).
#define DORVASK_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

Text g_buffer;
std::unique_ptr<GearWindow> g_gears;
std::unique_ptr<AverageWindow> g_average;

const std::vector<Control> *controlsOf(int window)
{
    if (window == static_cast<int>(WindowId::Gears) && g_gears)
        return &g_gears->controls();
    if (window == static_cast<int>(WindowId::SpeedTime) && g_average)
        return &g_average->controls();
    return nullptr;
}

const Control *control(int window, int id)
{
    const auto *controls = controlsOf(window);
    if (!controls || id < 0 || id >= static_cast<int>(controls->size()))
        return nullptr;
    return &(*controls)[static_cast<std::size_t>(id)];
}

// Puts a text into the buffer and gives its length.
int hand(TextView text)
{
    g_buffer.assign(text);
    return static_cast<int>(g_buffer.size());
}

int handAscii(const char *text)
{
    g_buffer.clear();
    for (; *text; ++text)
        g_buffer += static_cast<char16_t>(*text);
    return static_cast<int>(g_buffer.size());
}

}  // namespace

// The buffer, made room for `length` characters: the page writes a text
// there before it hands it over, and reads each text it asks for there.
DORVASK_EXPORT(buffer) char16_t *dorvask_buffer(int length)
{
    if (length > static_cast<int>(g_buffer.size()))
        g_buffer.resize(static_cast<std::size_t>(length));
    return g_buffer.data();
}

// A window afresh: the gear calculator loaded with its defaults, the
// speed/time window empty. The separator is the decimal separator of the
// page's language.
DORVASK_EXPORT(open) void dorvask_open(int window, int separator)
{
    const auto sep = static_cast<char16_t>(separator);
    if (window == static_cast<int>(WindowId::Gears)) {
        g_gears = std::make_unique<GearWindow>(sep);
        g_gears->Form_Load();
    } else if (window == static_cast<int>(WindowId::SpeedTime)) {
        g_average = std::make_unique<AverageWindow>(sep);
    }
}

DORVASK_EXPORT(count) int dorvask_count(int window)
{
    const auto *controls = controlsOf(window);
    return controls ? static_cast<int>(controls->size()) : 0;
}

DORVASK_EXPORT(kind) int dorvask_kind(int window, int id)
{
    const Control *c = control(window, id);
    return c ? static_cast<int>(c->kind) : -1;
}

DORVASK_EXPORT(name) int dorvask_name(int window, int id)
{
    const Control *c = control(window, id);
    return c ? handAscii(c->name) : 0;
}

DORVASK_EXPORT(text) int dorvask_text(int window, int id)
{
    const Control *c = control(window, id);
    return c ? hand(c->text) : 0;
}

DORVASK_EXPORT(accessible_name) int dorvask_accessible_name(int window, int id)
{
    const Control *c = control(window, id);
    return c ? hand(c->accessibleName) : 0;
}

DORVASK_EXPORT(item_count) int dorvask_item_count(int window, int id)
{
    const Control *c = control(window, id);
    return c ? static_cast<int>(c->items.size()) : 0;
}

// How often the list was filled: its entries are read again when this changes.
DORVASK_EXPORT(items_version) int dorvask_items_version(int window, int id)
{
    const Control *c = control(window, id);
    return c ? c->itemsVersion : 0;
}

DORVASK_EXPORT(item) int dorvask_item(int window, int id, int index)
{
    const Control *c = control(window, id);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size()))
        return 0;
    return hand(c->items[static_cast<std::size_t>(index)]);
}

DORVASK_EXPORT(selected) int dorvask_selected(int window, int id)
{
    const Control *c = control(window, id);
    return c ? c->selected : -1;
}

DORVASK_EXPORT(enabled) int dorvask_enabled(int window, int id)
{
    const Control *c = control(window, id);
    return c && c->enabled;
}

DORVASK_EXPORT(checked) int dorvask_checked(int window, int id)
{
    const Control *c = control(window, id);
    return c && c->checked;
}

// Whether Tab stops at the control now.
DORVASK_EXPORT(tab_stop) int dorvask_tab_stop(int window, int id)
{
    if (window == static_cast<int>(WindowId::Gears) && g_gears)
        return g_gears->IsTabStop(id);
    if (window == static_cast<int>(WindowId::SpeedTime) && g_average)
        return g_average->IsTabStop(id);
    return 0;
}

// A typed field's new text, `length` characters in the buffer, with the
// caret (cursor) and the other end of the selection (anchor) as the field
// has them. Afterwards cursor() and anchor() say where they stand.
DORVASK_EXPORT(typed) void dorvask_typed(int window, int id, int length, int cursor, int anchor)
{
    if (!control(window, id) || length < 0 || length > static_cast<int>(g_buffer.size()))
        return;
    const TextView text(g_buffer.data(), static_cast<std::size_t>(length));
    if (window == static_cast<int>(WindowId::SpeedTime))
        g_average->TextChanged(id, text, cursor, anchor);
    else
        g_gears->TextChanged(id, text, cursor, anchor);
}

DORVASK_EXPORT(cursor) int dorvask_cursor(int window, int id)
{
    const Control *c = control(window, id);
    return c ? c->cursor : 0;
}

DORVASK_EXPORT(anchor) int dorvask_anchor(int window, int id)
{
    const Control *c = control(window, id);
    return c ? c->anchor : 0;
}

// How often the window wrote into the field: where this changes, the
// field shows the text with the caret and the selection as they stand.
DORVASK_EXPORT(written) int dorvask_written(int window, int id)
{
    const Control *c = control(window, id);
    return c ? c->written : 0;
}

// What one keystroke of `key` types into a field read with `separator`.
DORVASK_EXPORT(keystroke) int dorvask_keystroke(int key, int separator)
{
    return KeystrokeText(static_cast<char16_t>(key), static_cast<char16_t>(separator));
}

DORVASK_EXPORT(picked) void dorvask_picked(int id, int index)
{
    if (g_gears && control(static_cast<int>(WindowId::Gears), id))
        g_gears->Picked(id, index);
}

DORVASK_EXPORT(clicked) void dorvask_clicked(int id)
{
    if (g_gears && control(static_cast<int>(WindowId::Gears), id))
        g_gears->Clicked(id);
}
