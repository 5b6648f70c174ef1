// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numeric tables are written with a point for the locale's separator
// and a comma for "the other one"; each row runs under both locales.

#include <QString>
#include <string>

namespace testsep {

inline const char16_t Separators[] = {u'.', u','};

inline QString name(char16_t sep) { return sep == u'.' ? QStringLiteral("point") : QStringLiteral("comma"); }

// Writes a table text for a locale whose separator is sep.
inline std::u16string localise(const char *table, char16_t sep)
{
    std::u16string out;
    for (const char *p = table; *p; ++p) {
        const char16_t c = static_cast<unsigned char>(*p);
        if (c == u'.')
            out += sep;
        else if (c == u',')
            out += (sep == u'.') ? u',' : u'.';
        else
            out += c;
    }
    return out;
}

}  // namespace testsep
