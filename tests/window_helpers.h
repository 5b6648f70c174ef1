// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving the windows as a person does, on the offscreen platform.

#include "application.h"
#include "gears.h"
#include "twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace testwin {

template <typename T>
T *find(const QWidget *window, const QString &name)
{
    T *w = window->findChild<T *>(name);
    if (!w)
        qFatal("no control named %s", qPrintable(name));
    return w;
}

inline QString member(const char *array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// The texts of one control array, members 0 to 9.
inline QStringList cells(const QWidget *window, const char *array)
{
    QStringList out;
    for (int i = 0; i < dorvask::SprocketCount; ++i)
        out << find<QLineEdit>(window, member(array, i))->text();
    return out;
}

// A table text written with a point, under the locale of this run.
inline QString localised(QString text)
{
    return text.replace(u'.', QLocale::system().decimalPoint());
}

inline QStringList localisedRow(const char *spaced)
{
    return localised(QString::fromLatin1(spaced)).split(u' ');
}

inline QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Opens the list, moves to the entry and takes it with Return, as a person
// picks it from the keyboard.
inline void pick(QComboBox *combo, int index)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
}

// Clicks an option button on its indicator, where a click counts.
inline void clickOption(QRadioButton *button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
}

// A widget's place and size in twips, as the design gives them.
inline QRect twipsOf(const QWidget *w)
{
    const int k = dorvask::TwipsPerPixel;
    return {w->x() * k, w->y() * k, w->width() * k, w->height() * k};
}

// The names of the controls the focus visits on `steps` presses of `key`.
inline QStringList focusWalk(int steps, Qt::Key key)
{
    QStringList seen;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        seen << QApplication::focusWidget()->objectName();
    }
    return seen;
}

// Saves a picture of a window for a person to look at, under the folder
// that DORVASK_TEST_PICTURES names; without it, nothing is written.
bool savePicture(QWidget *window, const QString &name);

// Shows a window and makes it the active one, so that it has the focus.
inline bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Puts text on the clipboard and pastes it with Ctrl+V into the focused field.
void paste(QWidget *field, const QString &text);

}  // namespace testwin

// main() of a window test: the offscreen platform unless another is asked
// for, and the program's own application set-up.
#define DORVASK_WINDOW_TEST_MAIN(TestClass)                                   \
    int main(int argc, char *argv[])                                          \
    {                                                                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                   \
            qputenv("QT_QPA_PLATFORM", "offscreen");                          \
        QApplication app(argc, argv);                                         \
        dorvask::SetUpApplication(app);                                       \
        TestClass test;                                                       \
        return QTest::qExec(&test, argc, argv);                               \
    }
