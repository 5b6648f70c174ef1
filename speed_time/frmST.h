// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "average_window.h"
#include "control_view.h"

#include <QWidget>

#include <memory>

// Average speed from a distance in km and a time in hours, minutes and
// seconds. A small tool window; every change of an input field recomputes
// the speed at once. What it holds and does is dorvask::AverageWindow's;
// this is its Qt front end, built as the main window is
// (dorvask::ControlView).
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
    using Model = dorvask::AverageWindow;

    Model m_model;
    std::unique_ptr<dorvask::ControlView> m_view;  // after the model: it goes first
};
