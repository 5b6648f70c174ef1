// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gears.h"

#include <QMainWindow>

#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QIcon;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

// The gear calculator: chainring, wheel, ten rear sprockets and a cadence
// or a speed in, development and speed or cadence for every sprocket out.
// Controls and handlers carry the names of the design, Combo1 to Text3, so
// that tests and tools find each control by its objectName.
class frmDorvask : public QMainWindow {
    Q_OBJECT

public:
    explicit frmDorvask(QWidget *parent = nullptr);
    ~frmDorvask() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls(const QIcon &bike);
    void createMenus();
    void connectHandlers();
    void setFocusOrder();
    void keepModeTabStopOnSelected();

    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void setUpMode(const std::array<std::int16_t, 5> &entries, int defaultIndex, const QString &caption,
                   const QString &givenName);
    void Combo2_Click();
    void Combo1_Change();
    void Combo4_Change();
    void Text3_Change();
    void Combo1_Click();
    void Combo4_Click();
    void Combo6_Click(int index);
    void mnuExit_Click();
    void mnuST_Click();
    void mnuAbout_Click();

    void filterTypedField(QLineEdit *edit, int maxLength, bool &settling);
    // Binds the gear-table fields to the core's dorvask::CalcGears: copies
    // the controls in, runs it, and writes the cells that changed.
    void CalcGears();
    void showCells();

    char16_t m_separator;
    bool m_loaded = false;
    bool m_loading = false;  // Form_Load is under way: cells are written when it ends
    QRadioButton *m_modeSetUp = nullptr;  // the option whose mode the window was last set up for
    // Set while a field's own eat-back edit is under way, so that the change
    // it raises is not vetted twice.
    bool m_settlingCombo1 = false;
    bool m_settlingCombo4 = false;
    bool m_settlingText3 = false;
    dorvask::GearFields m_fields;  // the gear-table fields as CalcGears last saw and wrote them

    // The single-precision gear ratio that the table carries from one column
    // and one calculation to the next. It is part of the design, so it
    // keeps the design's name, like the controls below.
    float GearRatio = 0;

    QGroupBox *Frame4 = nullptr;       // "Задано": the mode, the given value and the wheel
    QRadioButton *Option1 = nullptr;   // mode: cadence given, speeds shown
    QRadioButton *Option2 = nullptr;   // mode: speed given, cadences shown
    QComboBox *Combo4 = nullptr;       // given value: cadence (rev/min) or speed (km/h)
    QGroupBox *Frame3 = nullptr;       // "Ведущее колесо"
    QComboBox *Combo2 = nullptr;       // wheel: four sizes and a typed circumference
    QLineEdit *Text3 = nullptr;        // wheel circumference, mm
    QGroupBox *Frame1 = nullptr;       // "Ведущая звезда"
    QComboBox *Combo1 = nullptr;       // chainring teeth
    QGroupBox *Frame2 = nullptr;       // "Задние звёзды": the sprocket grid
    QLabel *Image1 = nullptr;          // the bike
    QLabel *Label14 = nullptr;         // caption of the upper result row
    QLabel *Label18 = nullptr;         // caption of the lower result row
    std::array<QComboBox *, dorvask::SprocketCount> Combo6{};  // sprocket teeth, columns 1 to 10
    std::array<QLineEdit *, dorvask::SprocketCount> Text1{};   // results: speed or cadence
    std::array<QLineEdit *, dorvask::SprocketCount> Text2{};   // developments, m per crank turn

    QMenu *mnuFile = nullptr;
    QMenu *mnuRash = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuST = nullptr;
    QAction *mnuAbout = nullptr;
};
