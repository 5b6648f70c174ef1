// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_helpers.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

namespace testwin {

// A failure is recorded with qFail, which does not end the test, so the caller has to look at the
// returned bool. QVERIFY cannot be used here because it returns without a value.
bool pick(QComboBox *combo, int index)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    if (!QTest::qWaitForWindowExposed(view->window())) {
        QTest::qFail(qPrintable(QStringLiteral("the list of %1 did not open").arg(combo->objectName())),
                     __FILE__, __LINE__);
        return false;
    }
    // This only moves the highlight; Return makes the choice, and currentIndex() is read once the
    // list has closed.
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    if (!QTest::qWaitFor([view] { return !view->isVisible(); })) {
        QTest::qFail(qPrintable(QStringLiteral("the list of %1 did not close").arg(combo->objectName())),
                     __FILE__, __LINE__);
        return false;
    }
    if (combo->currentIndex() != index) {
        QTest::qFail(qPrintable(QStringLiteral("%1 shows entry %2, not %3")
                                    .arg(combo->objectName()).arg(combo->currentIndex()).arg(index)),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

void clickOption(QRadioButton *button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The char form of keyClick is for ASCII; a letter such as ч (U+0447) is sent as an event
        // that carries its text and no known key.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void selectAll(QWidget *field)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
}

void selectAllAndType(QWidget *field, const QString &text)
{
    selectAll(field);
    typeText(field, text);
}

void selectAllAndPaste(QWidget *field, const QString &text)
{
    selectAll(field);
    paste(field, text);
}

void paste(QWidget *field, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

QStringList focusWalk(int steps, Qt::Key key)
{
    QStringList seen;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        seen << QApplication::focusWidget()->objectName();
    }
    return seen;
}

// Activation arrives later, as an event, so the wait decides; false means that it did not come in
// time.
bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// open is expected to block in a modal event loop, where the 10 ms timer keeps ticking. The first
// tick that finds a modal window passes it to read; that tick and later ones close what is still
// modal, so that open can return. False means that no modal window was seen.
bool whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &read)
{
    bool seen = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
        // Turns null if read destroys the window, so the close below is skipped.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!seen) {
            seen = true;
            read(modal);
        }
        if (modal)
            modal->close();
    });
    watcher.start(10);
    open();
    watcher.stop();
    return seen;
}

bool savePicture(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("DORVASK_TEST_PICTURES");
    if (folder.isEmpty())
        return true;
    // The name needs a suffix such as .png, from which save takes the format.
    return QDir().mkpath(folder) && window->grab().save(QDir(folder).filePath(name));
}

// Keeps a run meant for one separator from passing under another: with "," expected and a locale
// that gives "." it returns false. Without the variable any locale will do.
bool localeIsAsExpected()
{
    const QString expected = qEnvironmentVariable("DORVASK_EXPECT_SEPARATOR");
    const QString actual = QLocale::system().decimalPoint();
    if (expected.isEmpty() || expected == actual)
        return true;
    qCritical("this run expects the decimal separator \"%s\", but its locale %s gives \"%s\"",
              qPrintable(expected), qPrintable(QLocale::system().name()), qPrintable(actual));
    return false;
}

}  // namespace testwin
