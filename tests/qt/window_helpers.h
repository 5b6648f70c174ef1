// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving the windows as a person does, on the offscreen platform.
//
// A helper that can fail returns false after recording the failure; call it
// inside QVERIFY, so that the test stops there and does not carry on with a
// window in a state it did not expect.

#include "application.h"
#include "gears.h"
#include "separators.h"
#include "twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <functional>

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

inline QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The decimal separator of this run's locale.
inline char16_t separator() { return QLocale::system().decimalPoint().at(0).unicode(); }

// A table text ('.' the locale's separator, ',' another one) for this run.
inline QString localised(const QString &text) { return testsep::localised(text, separator()); }
inline QStringList localisedRow(const char *spaced) { return testsep::row(spaced, separator()); }

// Opens the list, moves to the entry and takes it with Return, as a person
// picks it from the keyboard.
[[nodiscard]] bool pick(QComboBox *combo, int index);

// Clicks an option button on its indicator, where a click counts.
void clickOption(QRadioButton *button);

// Types text key by key into a widget, as QTest::keyClicks does, but also
// the characters that are no ASCII (the Arabic decimal separator).
void typeText(QWidget *widget, const QString &text);

// Gives a field the focus and selects its whole text with Ctrl+A, then
// types or pastes over it.
void selectAll(QWidget *field);
void selectAllAndType(QWidget *field, const QString &text);
void selectAllAndPaste(QWidget *field, const QString &text);

// Puts text on the clipboard and pastes it with Ctrl+V into the field.
void paste(QWidget *field, const QString &text);

// A widget's place and size in twips, as the layout tables give them.
inline QRect twipsOf(const QWidget *w)
{
    const int k = dorvask::TwipsPerPixel;
    return {w->x() * k, w->y() * k, w->width() * k, w->height() * k};
}

// The names of the controls the focus visits on `steps` presses of `key`.
QStringList focusWalk(int steps, Qt::Key key);

// Shows a window and makes it the active one, so that it has the focus.
[[nodiscard]] bool showActive(QWidget *window);
// Waits until a shown window is the application's active one: the
// platform may call it active a moment before Qt has handed it the focus.
[[nodiscard]] bool waitActive(QWidget *window);

// Runs `open`, which returns once the modal window that it opens is closed.
// The modal window is handed to `read` as soon as it is up; whatever read
// leaves open is then closed. Returns whether a modal window came up. The
// caller asserts on what read recorded after this returns, so that a failed
// check never leaves a modal loop running.
bool whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &read);

// Every text of a window that its control cannot show whole in the style
// and font of this run, as "control: what needs how much room, and has
// how much": captions of labels, option buttons and frames, the entries of
// every list, the texts of fields and cells. Empty when all fit.
QStringList textsThatDoNotFit(const QWidget *window);

// Saves a picture of a window for a person to look at, under the folder
// that DORVASK_TEST_PICTURES names; without it, nothing is written.
bool savePicture(QWidget *window, const QString &name);

// The locale of this run gives the separator that DORVASK_EXPECT_SEPARATOR
// names, so that a comma run really runs with a comma.
bool localeIsAsExpected();

}  // namespace testwin

namespace testwin {
// For the scripts that run a test: with DORVASK_PRINT_QT set, prints this
// Qt's version and where it looks for its plugins, and says to end there.
bool printQt();
}  // namespace testwin

// main() of a window test: the offscreen platform unless another is asked
// for, the program's own application set-up, and the locale checked.
#define DORVASK_WINDOW_TEST_MAIN(TestClass)                                   \
    int main(int argc, char *argv[])                                          \
    {                                                                         \
        if (testwin::printQt())                                               \
            return 0;                                                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                   \
            qputenv("QT_QPA_PLATFORM", "offscreen");                          \
        QApplication app(argc, argv);                                         \
        dorvask::SetUpApplication(app);                                       \
        if (!testwin::localeIsAsExpected())                                   \
            return 1;                                                         \
        TestClass test;                                                       \
        return QTest::qExec(&test, argc, argv);                               \
    }
