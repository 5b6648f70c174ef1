// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One step of a calculation that may fail without telling anyone.
//
// A step reads its texts, computes, and writes once at the end. Any text
// that does not read as a number, and any division by zero, overflow or
// invalid operation along the way, spoils the step: the caller then skips
// the write, so the target keeps what it had, and goes on with the next
// step. Each operation is checked as it happens, so a fault is not washed
// out by a later operation (an overflowed sum that then divides a number
// gives a finite 0, but the step has still failed). The checks are plain
// comparisons, which no optimisation level may drop.

#include "numeric.h"

#include <cmath>

namespace dorvask {

class Step {
public:
    explicit Step(char16_t separator) : m_separator(separator) {}

    double read(TextView text)
    {
        const auto value = ParseNumber(text, m_separator);
        if (!value) {
            m_failed = true;
            return 0;
        }
        return *value;
    }

    double add(double a, double b) { return checked(a + b); }
    double mul(double a, double b) { return checked(a * b); }
    double div(double a, double b)
    {
        if (b == 0) {  // x ÷ 0 is a division by zero, 0 ÷ 0 an invalid operation
            m_failed = true;
            return 0;
        }
        return checked(a / b);
    }

    // Rounds to single precision; a value beyond its range overflows.
    float toSingle(double a)
    {
        const auto f = static_cast<float>(a);
        if (!std::isfinite(f))
            m_failed = true;
        return f;
    }

    bool ok() const { return !m_failed; }

private:
    double checked(double r)
    {
        // Operands are always finite here, so a result that is not means
        // the operation itself overflowed or was invalid.
        if (!std::isfinite(r))
            m_failed = true;
        return r;
    }

    char16_t m_separator;
    bool m_failed = false;
};

}  // namespace dorvask
