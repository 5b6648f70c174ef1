// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_helpers.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTimer>

#include <cstdio>

namespace testwin {

// Drives widgets with synthetic key and mouse events for the window tests, then measures or
// pictures what they show. The typing and pasting helpers rest on selectAll, which gives the field
// the focus first. Helpers that wait run the event loop until a state is reached or time runs out,
// and report the outcome as a bool. The focus helpers need an active window, so showActive comes
// before them. Environment variables steer the printing, picture and locale helpers, which treat
// an absent variable as nothing to do.
bool printQt()
{
    if (!qEnvironmentVariableIsSet("DORVASK_PRINT_QT"))
        return false;
    std::printf("%s %s\n", qVersion(), qPrintable(QLibraryInfo::path(QLibraryInfo::PluginsPath)));
    return true;
}

bool pick(QComboBox *combo, int index)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    // The popup is a top-level window of its own, so the wait is on the view's window, not the
    // combo box's.
    if (!QTest::qWaitForWindowExposed(view->window())) {
        // qFail is called directly because the QFAIL macro returns without a value, which a bool
        // function cannot do.
        QTest::qFail(qPrintable(QStringLiteral("the list of %1 did not open").arg(combo->objectName())),
                     __FILE__, __LINE__);
        return false;
    }
    // This only moves the highlight; the combo box takes the entry when Return arrives.
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    if (!QTest::qWaitFor([view] { return !view->isVisible(); })) {
        QTest::qFail(qPrintable(QStringLiteral("the list of %1 did not close").arg(combo->objectName())),
                     __FILE__, __LINE__);
        return false;
    }
    // A closed list does not prove a choice: it can close with the old entry kept, or a handler
    // may have changed the entry since.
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
    // Without a position mouseClick aims at the widget's centre, which in a wide button with a
    // short caption can lie beyond the caption.
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The char overload knows only ASCII: '.' (0x2E) goes as a key, while U+066B goes as an
        // event that carries its text.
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
    // The selection is replaced by the first key typed, so an empty text leaves the old content in
    // place, selected.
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
    // Overwrites the clipboard and does not restore it. Nothing is selected here, so the text
    // lands at the cursor or over an existing selection.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

QStringList focusWalk(int steps, Qt::Key key)
{
    QStringList seen;
    for (int i = 0; i < steps; ++i) {
        // The focus widget is looked up anew for each press, since the last one may have moved it.
        // There must be one, or the call has no target.
        QTest::keyClick(QApplication::focusWidget(), key);
        // Recorded after the press, so the starting control appears only if the walk returns to
        // it: three steps round A, B, C from A give B, C, A.
        seen << QApplication::focusWidget()->objectName();
    }
    return seen;
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return waitActive(window);
}

bool waitActive(QWidget *window)
{
    return QTest::qWaitForWindowActive(window)
           && QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

bool whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &read)
{
    bool seen = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
        // read may close and destroy the window; the QPointer then turns null and the close below
        // is skipped.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // read runs once. Later ticks only close, which also ends a second modal window or one
        // that ignored the first close.
        if (!seen) {
            seen = true;
            read(modal);
        }
        if (modal)
            modal->close();
    });
    watcher.start(10);
    // Blocks in the modal window's own event loop, where the watcher keeps ticking. If nothing
    // modal opens, seen stays false.
    open();
    watcher.stop();
    return seen;
}

QStringList textsThatDoNotFit(const QWidget *window)
{
    QStringList out;
    // Measures text as a single line. A text 60 wide and 14 high in a room of 58×14 is listed.
    const auto check = [&out](const QWidget *w, const QString &text, const QRect &room) {
        const QFontMetrics fm = w->fontMetrics();
        const int width = fm.horizontalAdvance(text);
        if (width > room.width() || fm.height() > room.height())
            out << QStringLiteral("%1: \"%2\" needs %3×%4, has %5×%6")
                       .arg(w->objectName(), text).arg(width).arg(fm.height()).arg(room.width()).arg(room.height());
    };
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        // Hidden widgets are skipped, so a window not yet shown yields an empty list whatever its
        // texts.
        if (!w->isVisible() || w->objectName().isEmpty())
            continue;
        QStyle *style = w->style();
        if (auto *label = qobject_cast<const QLabel *>(w)) {
            if (label->text().isEmpty())
                continue;
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                // A caption meant to wrap must fit in its lines.
                const QRect needed = label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->text());
                // Wrapping normally costs height, but a single word wider than the label cannot be
                // broken, so the width counts too.
                if (needed.height() > room.height() || needed.width() > room.width())
                    out << QStringLiteral("%1: \"%2\" wraps into %3×%4, has %5×%6")
                               .arg(label->objectName(), label->text()).arg(needed.width()).arg(needed.height())
                               .arg(room.width()).arg(room.height());
            } else {
                check(label, label->text(), room);
            }
        } else if (auto *button = qobject_cast<const QRadioButton *>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            const QRect contents = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, button);
            check(button, button->text().trimmed(), contents & button->rect());
        } else if (auto *frame = qobject_cast<const QGroupBox *>(w)) {
            QStyleOptionGroupBox opt;
            opt.initFrom(frame);
            opt.text = frame->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
            // Clipping to the frame exposes a title that runs past its edge: a label 120 wide at x
            // = 8 in a frame 100 wide has a room of 92.
            check(frame, frame->title(), label & frame->rect());
        } else if (auto *combo = qobject_cast<const QComboBox *>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = combo->isEditable();
            opt.subControls = QStyle::SC_All;
            QRect field = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
            // An editable combo box draws its text in a child line edit, so that widget's geometry
            // sets the room.
            if (combo->isEditable())
                field = combo->lineEdit()->geometry().adjusted(2, 0, -2, 0);
            for (int i = 0; i < combo->count(); ++i)
                check(combo, combo->itemText(i), field);
            // Typed text need not be among the entries. When it is one and does not fit, it is
            // listed twice.
            check(combo, combo->currentText(), field);
        } else if (auto *edit = qobject_cast<const QLineEdit *>(w)) {
            if (qobject_cast<const QComboBox *>(edit->parentWidget()))
                continue;  // measured as its combo box
            QStyleOptionFrame opt;
            opt.initFrom(edit);
            // A field without a frame loses no room to a border, so the style is told a line width
            // of 0.
            opt.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
            const QMargins margins = edit->textMargins();
            // QLineEdit keeps 2 pixels free on either side of its text.
            const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                                   .marginsRemoved(margins).adjusted(2, 0, -2, 0);
            check(edit, edit->text(), room);
        }
    }
    return out;
}

bool savePicture(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("DORVASK_TEST_PICTURES");
    // No folder counts as success, so a caller inside QVERIFY passes.
    if (folder.isEmpty())
        return true;
    // The picture is taken only once the folder exists; a failed save returns false.
    return QDir().mkpath(folder) && window->grab().save(QDir(folder).filePath(name));
}

bool localeIsAsExpected()
{
    const QString expected = qEnvironmentVariable("DORVASK_EXPECT_SEPARATOR");
    const QString actual = QLocale::system().decimalPoint();
    // With no expectation any locale passes. Expecting "," where the system gives "." returns
    // false, and the test's main ends with 1 before a test runs.
    if (expected.isEmpty() || expected == actual)
        return true;
    // Straight to stderr: under Wine, Qt hands its messages to a debugger
    // that is not there, and the run would end without a word.
    std::fprintf(stderr, "this run expects the decimal separator \"%s\", but its locale %s gives \"%s\"\n",
                 qUtf8Printable(expected), qUtf8Printable(QLocale::system().name()), qUtf8Printable(actual));
    std::fflush(stderr);
    return false;
}

}  // namespace testwin
