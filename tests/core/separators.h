// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tables of the tests are written with a point for the locale's
// decimal separator and a comma for "the other one", a separator that the
// locale does not use; each row runs under every separator below. Besides
// the point and the comma, Qt gives U+066B, the Arabic decimal separator,
// for ar_EG, ar_SA and fa_IR: a separator that is neither of the two.

#include <QString>
#include <QStringList>

#include <string>

namespace testsep {

inline constexpr char16_t ArabicSeparator = u'\u066B';
inline constexpr char16_t Separators[] = {u'.', u',', ArabicSeparator};

inline QString name(char16_t sep)
{
    switch (sep) {
    case u'.': return QStringLiteral("point");
    case u',': return QStringLiteral("comma");
    default: return QStringLiteral("arabic");
    }
}

// A separator that a locale with sep does not use.
inline char16_t other(char16_t sep) { return sep == u',' ? u'.' : u','; }

// A table text written for a locale whose separator is sep.
inline QString localised(const QString &table, char16_t sep)
{
    QString out = table;
    for (QChar &c : out) {
        if (c == u'.')
            c = QChar(sep);
        else if (c == u',')
            c = QChar(other(sep));
    }
    return out;
}

inline std::u16string localise(const char *table, char16_t sep)
{
    return localised(QString::fromUtf8(table), sep).toStdU16String();
}

// A row of space-separated cells.
inline QStringList row(const char *spaced, char16_t sep)
{
    return localised(QString::fromUtf8(spaced), sep).split(u' ');
}

}  // namespace testsep
