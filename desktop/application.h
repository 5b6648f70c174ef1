// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>

class QApplication;
class QWidget;

namespace dorvask {

// Application-wide settings every window relies on: the title, the
// version, the dialog font and colours that read on the desktop's palette,
// now and after every change of it: the desktop may switch between light
// and dark while the program runs. Called once, after the QApplication
// exists and before any window.
void SetUpApplication(QApplication &app);

// The desktop's palette with disabled text that still reads (the result
// cells are disabled, so that they take neither focus nor typing); SetUpApplication applies it, and applies
// it again to each new palette of the desktop.
QPalette ReadablePalette(QPalette palette);

// Shows a widget's text (the role `text`) in the colour `wanted` where that
// reads on the widget's `background`, and otherwise in a shade of it that
// does (ReadableOn). Worked out again whenever the widget's palette changes,
// so that it follows the desktop between light and dark.
void ShowTextReadably(QWidget *widget, const QColor &wanted, QPalette::ColorRole text,
                      QPalette::ColorRole background);

// The bike: the main window's icon and its picture.
QIcon BikeIcon();

// The face the fixed layout is drawn for, and the larger one of the given
// value field.
QFont DialogFont();
QFont GivenValueFont();

}  // namespace dorvask
