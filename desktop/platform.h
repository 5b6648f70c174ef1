// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Everything that differs between Linux and Windows lives behind these
// functions, in platform.cpp.

#include <optional>

class QComboBox;
class QString;
class QWidget;

namespace dorvask {

// Before the QApplication exists. Linux: where the user has not chosen a
// platform, an X display is preferred (the window's frame can be asked for
// there, without minimize and maximize buttons), Wayland taken where there
// is none; with neither, the program says so and gives the status to exit
// with. Windows: nothing to do.
std::optional<int> ChooseDisplay(int argc, char **argv);

// Windows: a program of the GUI subsystem has no console; what it prints
// for --help and --version goes to the console it was started from.
void AttachToConsole();

// Windows: registers the fonts that the program carries, before any window
// is built. Elsewhere they come from the system.
void LoadCarriedFonts();

// Names a list for screen readers. On Windows the accessible name is what
// is spoken. Qt's Linux (AT-SPI) bridge speaks a combo box's value as its
// name and leaves the meaning to a label relation, which would replace the
// value; the meaning goes into the description there, which Orca speaks
// after the value ("17 combo box. Число зубьев, звезда 4.").
void SetListName(QComboBox *list, const QString &name);

// Leaves the title bar of a window with an empty title without a caption.
// Qt hands the window system the application's name in place of an empty
// title; once the window exists natively, and before it is shown, the
// window system is told of an empty one: the window's text on Windows,
// its names on an X display. (A Wayland compositor is told what Qt tells
// it; Dorvask takes X where both are there.)
void ShowNoCaption(QWidget *window);

}  // namespace dorvask
