// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QIcon>
#include <QPalette>

class QApplication;

namespace dorvask {

// Application-wide settings every window relies on: the title, the
// version, the dialog font and colours that read on the desktop's palette.
// Called once, after the QApplication exists and before any window.
void SetUpApplication(QApplication &app);

// The desktop's palette with disabled text that still reads (the result
// cells are disabled by design); SetUpApplication applies it.
QPalette ReadablePalette(QPalette palette);

// The bike: the main window's icon and its picture.
QIcon BikeIcon();

// The face the fixed layout is drawn for, and the larger one of the given
// value field.
QFont DialogFont();
QFont GivenValueFont();

}  // namespace dorvask
