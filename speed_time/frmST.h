// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;

// Average speed from a distance in km and a time in hours, minutes and
// seconds. A small tool window; every change of an input field recomputes
// the speed at once.
//
// It is a plain top-level widget rather than a QDialog: a dialog places
// itself over its parent, where this window opens wherever the system puts
// new windows.
class frmST : public QWidget {
    Q_OBJECT

public:
    explicit frmST(QWidget *parent = nullptr);

    // Opens a new window, modal to the whole program, and returns when the
    // user has closed it; the window and all that was typed go with it.
    static void showModal(QWidget *parent);

private:
    // Binds the five fields to the core's dorvask::CalcAverage: copies them
    // in, runs it, and writes back the fields that changed. Writing a "0"
    // into a time field runs this again, nested, before this run goes on.
    void CalcAverage();

    char16_t m_separator;

    QLineEdit *Text1 = nullptr;  // distance, km
    QLineEdit *Text2 = nullptr;  // hours
    QLineEdit *Text3 = nullptr;  // minutes
    QLineEdit *Text4 = nullptr;  // seconds
    QLineEdit *Text5 = nullptr;  // average speed, km/h
};
