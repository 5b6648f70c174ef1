// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers that the models and a front end share, written here once:
// the windows, and what a menu command does. The kinds of control are
// control.h's. The page is given all of them as data that make_page writes
// into it from these tables; the Qt windows use the enumerations.

#include <cstdint>

namespace dorvask {

enum class WindowId : std::uint8_t {
    Gears,      // frmDorvask, the gear calculator
    SpeedTime,  // frmST, the average speed
};
inline constexpr const char *WindowIdNames[] = {"gears", "speedTime"};

// What choosing a menu command does.
enum class CommandAction : std::uint8_t {
    EndProgram,  // ends the program at once: means something only to a program of its own
    OpenWindow,  // opens a window of the program, modally
    ShowAbout,   // shows the About box
};
inline constexpr const char *CommandActionNames[] = {"endProgram", "openWindow", "showAbout"};

// Whether a front end that is no program of its own (a page in a browser,
// which cannot end anything) has a use for the command.
constexpr bool NeedsProgram(CommandAction action) { return action == CommandAction::EndProgram; }

}  // namespace dorvask
