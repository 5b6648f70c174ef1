#pragma once

#include <QDialog>

class QLineEdit;

// Average speed from a distance in km and a time in hours, minutes and
// seconds. A small modal tool window; every change of an input field
// recomputes the speed at once.
class frmST : public QDialog {
    Q_OBJECT

public:
    explicit frmST(QWidget *parent = nullptr);

private:
    void CalcAverage();

    char16_t m_separator;
    QLineEdit *Text1 = nullptr;  // distance, km
    QLineEdit *Text2 = nullptr;  // hours
    QLineEdit *Text3 = nullptr;  // minutes
    QLineEdit *Text4 = nullptr;  // seconds
    QLineEdit *Text5 = nullptr;  // average speed, km/h
};
