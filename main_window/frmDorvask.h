// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gear_window.h"

#include <QMainWindow>

#include <array>

class QAction;
class QComboBox;
class QIcon;
class QLineEdit;
class QMenu;
class QRadioButton;

// The gear calculator: chainring, wheel, ten rear sprockets and a cadence
// or a speed in, development and speed or cadence for every sprocket out.
// What the window holds and does is dorvask::GearWindow's; this is its Qt
// front end: the widgets, where they lie, and the notifications that tell
// the model what the person did. Controls carry the names of the design,
// Combo1 to Text3, so that tests and tools find each by its objectName.
class frmDorvask : public QMainWindow {
    Q_OBJECT

public:
    explicit frmDorvask(QWidget *parent = nullptr);
    ~frmDorvask() override;

    // Where each control lies, in twips, within the window's client area
    // or its frame; the layout of the design, also drawn by the start-up
    // benchmark's window without logic.
    struct Placement {
        int id;  // a dorvask::GearWindow::Id
        int left, top, width, height;
    };
    static const std::vector<Placement> &Layout();

protected:
    void showEvent(QShowEvent *event) override;

private:
    using Model = dorvask::GearWindow;

    void createControls(const QIcon &bike);
    void createMenus();
    void connectHandlers();
    void setFocusOrder();
    void keepModeTabStopOnSelected();

    // What the person did, handed to the model, and what it then holds
    // shown. A rejected text the model ate back is taken out of the field
    // as one edit, which keeps the caret where the Backspaces left it.
    void typed(int id, QLineEdit *edit);
    void picked(int id, int index);
    void clicked(int id);
    void showModel();
    void showControl(int id);

    void mnuExit_Click();
    void mnuST_Click();
    void mnuAbout_Click();

    Model m_model;
    bool m_loaded = false;
    bool m_settling = false;  // a field's own eat-back edit is under way: the model made it already
    std::array<QWidget *, Model::ControlCount> m_widgets{};
    // The picks, checks and lists last written into the widgets.
    struct Shown {
        int selected = -1;
        bool checked = false;
        int itemsVersion = -1;  // the model's filling of the list that the widget holds
    };
    std::array<Shown, Model::ControlCount> m_shown{};

    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QComboBox *Combo4 = nullptr;
    QComboBox *Combo2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QComboBox *Combo1 = nullptr;
    std::array<QComboBox *, dorvask::SprocketCount> Combo6{};

    QAction *mnuExit = nullptr;
    QAction *mnuST = nullptr;
    QAction *mnuAbout = nullptr;
};
