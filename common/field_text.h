// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Field texts between Qt's strings and the numeric core.

#include "numeric.h"

#include <QLineEdit>
#include <QLocale>
#include <QString>

namespace dorvask {

inline TextView viewOf(const QString &s)
{
    return {reinterpret_cast<const char16_t *>(s.utf16()), static_cast<std::size_t>(s.size())};
}

inline QString fromText(const Text &text) { return QString::fromStdU16String(text); }

// Copies a field's text into a record, reusing the record's storage.
inline void assignText(Text &target, const QString &source)
{
    target.assign(viewOf(source));
}

// Writes a text back into its field only when it differs, so that an
// unchanged field raises no change notification.
inline void setTextIfChanged(QLineEdit *edit, const Text &text)
{
    if (viewOf(edit->text()) != TextView(text))
        edit->setText(fromText(text));
}

// The user's decimal separator, for reading and writing alike.
inline char16_t localeSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.at(0).unicode() : u'.';
}

}  // namespace dorvask
