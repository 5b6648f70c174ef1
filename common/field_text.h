// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Field texts between Qt's strings and the numeric core.

#include "numeric.h"

#include <QLocale>
#include <QString>

namespace dorvask {

inline TextView viewOf(const QString &s)
{
    return {reinterpret_cast<const char16_t *>(s.utf16()), static_cast<std::size_t>(s.size())};
}

inline QString fromText(const Text &text) { return QString::fromStdU16String(text); }

// The user's decimal separator, for reading and writing alike.
inline char16_t localeSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.at(0).unicode() : u'.';
}

}  // namespace dorvask
