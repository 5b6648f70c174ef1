// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "average_window.h"

#include <QWidget>

#include <array>

class QLineEdit;

// Average speed from a distance in km and a time in hours, minutes and
// seconds. A small tool window; every change of an input field recomputes
// the speed at once. What it holds and does is dorvask::AverageWindow's;
// this is its Qt front end.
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

protected:
    void showEvent(QShowEvent *event) override;

private:
    // A field's new text, handed to the model, and the fields written back
    // where the model changed them.
    void changed(int id);

    dorvask::AverageWindow m_model;
    std::array<QWidget *, dorvask::AverageWindow::ControlCount> m_widgets{};
};
