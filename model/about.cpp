// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "about.h"

#include "dorvask_config.h"

namespace dorvask {
namespace {

// The facts come from CMake as UTF-8; a builder may set a contact with
// any characters.
Text fromUtf8(const char *s)
{
    Text out;
    const auto *p = reinterpret_cast<const unsigned char *>(s);
    while (*p) {
        char32_t c = *p++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
        for (; more > 0 && (*p & 0xC0) == 0x80; --more)
            c = (c << 6) | (*p++ & 0x3F);
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace

Text ApplicationTitle() { return fromUtf8(DORVASK_TITLE); }
Text VersionText() { return fromUtf8(DORVASK_VERSION); }
Text ContactAddress(int which) { return fromUtf8(which == 0 ? DORVASK_CONTACT_1 : DORVASK_CONTACT_2); }

}  // namespace dorvask
