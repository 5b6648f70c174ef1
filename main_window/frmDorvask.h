// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control_view.h"
#include "gear_window.h"

#include <QMainWindow>

#include <memory>

class QAction;

// The gear calculator: chainring, wheel, ten rear sprockets and a cadence
// or a speed in, development and speed or cadence for every sprocket out.
// What the window holds and does is dorvask::GearWindow's; this is its Qt
// front end: the widgets of the model's controls (dorvask::ControlView),
// the menus, and the commands that open the other windows. Controls carry
// the names that the model gives them, Combo1 to Text3, so that tests and
// tools find each by its objectName.
class frmDorvask : public QMainWindow {
    Q_OBJECT

public:
    explicit frmDorvask(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    using Model = dorvask::GearWindow;

    void createMenus();

    void mnuExit_Click();
    void mnuST_Click();
    void mnuAbout_Click();

    Model m_model;
    std::unique_ptr<dorvask::ControlView> m_view;  // after the model: it goes first
    bool m_loaded = false;
};
