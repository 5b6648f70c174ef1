// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rule for the three typed fields of the main window, and where a bad
// entry ends up once it has been eaten back.
//
// A field's change handler vets the whole text; a text it does not accept
// loses the character before the caret as a typed Backspace would, which
// changes the text and runs the handler again. Run literally that is one
// nested handler, and one relayout of the field, per character: a long
// paste overflows the stack and stalls the window. The cascade only ever
// removes characters from the caret backwards, so its end can be worked
// out in one pass and applied as a single edit.

#include "numeric.h"

namespace dorvask {

// Acceptable: one number, above zero, at most maxLength characters long.
bool IsAcceptable(TextView text, int maxLength, char16_t separator);

struct EatBackEnd {
    int from = 0;             // the cascade removes [from, to) and leaves the caret at from
    int to = 0;
    bool acceptable = false;  // whether it stops on an acceptable text
};

// Where the cascade started on an unacceptable text ends. The first
// Backspace removes the selection when there is one, and the character (a
// whole surrogate pair) before the caret otherwise; it stops on the first
// acceptable text, or when the caret reaches the start of the field.
EatBackEnd EatBack(TextView text, int cursor, int selectionStart, int selectionLength,
                   int maxLength, char16_t separator);

// What one keystroke of a decimal separator types where the keypad may
// not offer the one that the field reads: a phone's keypad for numbers
// may have only the point, or only the comma, as a desktop's numeric
// keypad gives the locale's separator whichever is printed on its key.
// The other separator, typed as a key, is the field's own; every other
// key, and the separators in a pasted text, stay as they are.
char16_t KeystrokeText(char16_t key, char16_t separator);

}  // namespace dorvask
