// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "markup.h"

#include "utf8.h"

#include <cstdio>

namespace page {

std::string Escaped(const std::string &utf8)
{
    std::string out;
    // One pass over the input, so an ampersand added here is not escaped again: "<" gives "&lt;",
    // not "&amp;lt;". Bytes of multi-byte UTF-8 characters match no case and pass through whole.
    for (char c : utf8) {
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

std::string Escaped(dorvask::TextView text) { return Escaped(dorvask::ToUtf8(text)); }

std::string JsonString(const std::string &utf8)
{
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string JsonString(dorvask::TextView text) { return JsonString(dorvask::ToUtf8(text)); }

std::string Hex(const dorvask::Rgb &c)
{
    // Holds "#", six digits and the terminating null, which is enough while each channel is within
    // 0 to 255: 255, 128, 0 gives "#ff8000".
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", c.red, c.green, c.blue);
    return out;
}

}  // namespace page
