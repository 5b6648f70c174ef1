// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "typed_filter.h"

namespace dorvask {
namespace {

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

bool IsAcceptable(TextView text, int maxLength, char16_t separator)
{
    // The length is tested first: it is free, and it spares parsing the
    // long texts that a paste brings.
    if (text.size() > static_cast<std::size_t>(maxLength))
        return false;
    const auto value = ParseNumber(text, separator);
    return value && *value > 0;
}

EatBackEnd EatBack(TextView text, int cursor, int selectionStart, int selectionLength,
                   int maxLength, char16_t separator)
{
    // The text is always text[0, caret) followed by the untouched tail
    // text[to, end); each Backspace moves the caret left.
    int caret = cursor;
    int to = cursor;
    if (selectionLength > 0) {
        caret = selectionStart;
        to = selectionStart + selectionLength;
    } else if (caret == 0) {
        return {0, 0, false};  // nothing before the caret: the Backspace changes nothing
    } else {
        --caret;
        if (caret > 0 && isLowSurrogate(text[caret]) && isHighSurrogate(text[caret - 1]))
            --caret;
    }
    const auto tail = text.substr(static_cast<std::size_t>(to));
    Text candidate;
    for (;;) {
        const auto length = static_cast<std::size_t>(caret) + tail.size();
        if (length <= static_cast<std::size_t>(maxLength)) {
            candidate.assign(text.substr(0, static_cast<std::size_t>(caret)));
            candidate.append(tail);
            if (IsAcceptable(candidate, maxLength, separator))
                return {caret, to, true};
        }
        if (caret == 0)
            return {0, to, false};
        --caret;
        if (caret > 0 && isLowSurrogate(text[caret]) && isHighSurrogate(text[caret - 1]))
            --caret;
    }
}

char16_t KeystrokeText(char16_t key, char16_t separator)
{
    return key == u'.' || key == u',' ? separator : key;
}

}  // namespace dorvask
