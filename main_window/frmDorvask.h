#pragma once

#include "gears.h"

#include <QMainWindow>

#include <array>

class QAction;
class QComboBox;
class QGroupBox;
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
    void createControls();
    void createMenus();
    void connectHandlers();
    void setFocusOrder();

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
    void CalcGears();

    char16_t m_separator;
    bool m_loaded = false;
    // Set while a field's own eat-back edit is under way, so that the change
    // it raises is not vetted twice.
    bool m_settlingCombo1 = false;
    bool m_settlingCombo4 = false;
    bool m_settlingText3 = false;

    float GearRatio = 0;
    dorvask::GearFields m_fields;

    QGroupBox *Frame4 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QComboBox *Combo4 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QComboBox *Combo2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label18 = nullptr;
    std::array<QComboBox *, dorvask::SprocketCount> Combo6{};
    std::array<QLineEdit *, dorvask::SprocketCount> Text1{};
    std::array<QLineEdit *, dorvask::SprocketCount> Text2{};

    QMenu *mnuFile = nullptr;
    QMenu *mnuRash = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuST = nullptr;
    QAction *mnuAbout = nullptr;
};
