// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every text of both windows and of the About box reads against its own
// background, on a light desktop and on a dark one, and goes on reading when
// the desktop switches between them while the windows are open: measured on
// pictures of the windows, not taken from the palette.

#include "application.h"
#include "colours.h"
#include "frmDorvask.h"
#include "frmST.h"
#include "text_readings.h"
#include "window_helpers.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>

using namespace testwin;

namespace {

// The palette that GNOME's Adwaita:dark theme gives Qt through
// qt6-gtk-platformtheme, as measured under Xvfb.
QPalette adwaitaDark()
{
    QPalette p(QColor(0x32, 0x32, 0x32), QColor(0x32, 0x32, 0x32));
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(group, role, QColor(0xf0, 0xf0, 0xf0));
        p.setColor(group, QPalette::Base, QColor(0x24, 0x24, 0x24));
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x82, 0x82, 0x82));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0x32, 0x32, 0x32));
    return p;
}

// Themes whose fields differ from their window in lightness: each of the
// program's colours is only right when it was judged against the
// background that it is drawn on, not against the window's.
QColor Mix(const QColor &from, const QColor &to, double share);

QPalette fieldsUnlikeTheWindow(bool darkWindow)
{
    const QColor light(0xf4, 0xf4, 0xf4), white(0xff, 0xff, 0xff), dark(0x2e, 0x2e, 0x2e), black(0x14, 0x14, 0x14);
    const QColor window = darkWindow ? dark : light;
    const QColor field = darkWindow ? white : black;
    const QColor onWindow = darkWindow ? white : black;
    const QColor onField = darkWindow ? black : white;
    QPalette p(onWindow, window, window.lighter(120), window.darker(120), window.darker(110), onWindow, onField, field, window);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, field);
        p.setColor(group, QPalette::Text, onField);
        p.setColor(group, QPalette::WindowText, onWindow);
        p.setColor(group, QPalette::ButtonText, onWindow);
    }
    // The theme's own greys for what is disabled, as faint as themes make them.
    p.setColor(QPalette::Disabled, QPalette::Base, field);
    p.setColor(QPalette::Disabled, QPalette::Text, Mix(onField, field, 0.7));
    p.setColor(QPalette::Disabled, QPalette::WindowText, Mix(onWindow, window, 0.6));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Mix(onWindow, window, 0.6));
    return p;
}

QColor Mix(const QColor &from, const QColor &to, double share)
{
    return dorvask::toQColor(dorvask::Mix(dorvask::toRgb(from), dorvask::toRgb(to), share));
}

QPalette desktop(bool dark)
{
    return dark ? adwaitaDark() : QApplication::style()->standardPalette();
}

// Both windows with something in every field: the default table, and an
// average speed typed into the speed/time window, shown beside it.
struct Windows {
    frmDorvask main;
    frmST speedTime;

    [[nodiscard]] bool open()
    {
        if (!showActive(&main) || !showActive(&speedTime))
            return false;
        selectAllAndType(find<QLineEdit>(&speedTime, QStringLiteral("Text1")), QStringLiteral("42"));
        selectAllAndType(find<QLineEdit>(&speedTime, QStringLiteral("Text2")), QStringLiteral("1"));
        return true;
    }

    // What every text of both looks like: its colour and its background's.
    QStringList looks()
    {
        QStringList out;
        for (QWidget *window : {static_cast<QWidget *>(&main), static_cast<QWidget *>(&speedTime)})
            for (const Reading &r : readTexts(window))
                out << QStringLiteral("%1/%2: %3 on %4")
                           .arg(window->objectName(), r.control, r.text.name(), r.background.name());
        return out;
    }
};

}  // namespace

class TestColours : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void everyTextReads_data();
    void everyTextReads();
    void coloursFollowTheDesktop_data();
    void coloursFollowTheDesktop();
    void eachColourReadsOnItsOwnBackground_data();
    void eachColourReadsOnItsOwnBackground();
};

void TestColours::cleanup()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
    dorvask::SetUpApplication(*qApp);
}

void TestColours::everyTextReads_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << QApplication::style()->standardPalette() << false;
    QTest::newRow("dark desktop (Adwaita:dark)") << adwaitaDark() << true;
}

void TestColours::everyTextReads()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, dark);
    // The program starts on a desktop with this palette.
    QApplication::setPalette(desktop);
    dorvask::SetUpApplication(*qApp);

    frmDorvask main;
    QVERIFY(showActive(&main));
    QList<Reading> readings = readTexts(&main);

    frmST speedTime;
    QVERIFY(showActive(&speedTime));
    QTest::keyClicks(find<QLineEdit>(&speedTime, QStringLiteral("Text1")), QStringLiteral("42"));
    selectAllAndType(find<QLineEdit>(&speedTime, QStringLiteral("Text2")), QStringLiteral("1"));  // a result to read
    readings << readTexts(&speedTime);
    QVERIFY(savePicture(&main, QStringLiteral("colours_%1.png").arg(dark ? u"dark" : u"light")));

    QList<Reading> about;
    QVERIFY(whileModal([&] { find<QAction>(&main, QStringLiteral("mnuAbout"))->trigger(); },
                       [&](QWidget *box) { about = readTexts(box); }));
    QVERIFY(!about.isEmpty());
    readings << about;

    const QStringList failing = below(readings, 4.5);
    QVERIFY2(failing.isEmpty(), qPrintable(failing.join(QStringLiteral("; "))));
    // The result cells, the given value and a blue row label are among
    // what was measured.
    QStringList measured;
    for (const Reading &r : readings)
        measured << r.control;
    for (const char *name : {"Text1(0)", "Text2(9)", "Combo4", "Label14", "Text5", "qt_msgbox_label"})
        QVERIFY2(measured.contains(QLatin1String(name)), name);

    // The result cells still look read-only: their text is greyed, drawn
    // visibly nearer to its background than the text of a field that takes
    // typing, and yet it reads.
    const Reading cell = readingOf(readings, find<QLineEdit>(&main, QStringLiteral("Text1(0)")));
    const Reading typed = readingOf(readings, find<QLineEdit>(&speedTime, QStringLiteral("Text1")));
    qInfo("result cell %s on %s, %.2f:1; typed field %s on %s, %.2f:1", qPrintable(cell.text.name()),
          qPrintable(cell.background.name()), cell.ratio, qPrintable(typed.text.name()),
          qPrintable(typed.background.name()), typed.ratio);
    QVERIFY(cell.ratio >= 4.5);
    QVERIFY2(typed.ratio >= 1.5 * cell.ratio, "the result cells do not look greyed");
    QCOMPARE(luminance(cell.text) > luminance(typed.text), !dark);  // lighter, or on a dark desktop darker

    // The row labels stay blue: pure blue where it reads, a lighter blue
    // on the dark desktop.
    const QColor blue = find<QLabel>(&main, QStringLiteral("Label14"))->palette().color(QPalette::WindowText);
    QCOMPARE(blue == QColor(0, 0, 255), !dark);
    QVERIFY(blue.blue() == 255 && blue.red() < 255 && blue.red() == blue.green());
}

void TestColours::coloursFollowTheDesktop_data()
{
    QTest::addColumn<QList<bool>>("darkAfterEachSwitch");  // the first is the desktop at start
    QTest::newRow("light, switched to dark") << QList<bool>{false, true};
    QTest::newRow("dark, switched to light") << QList<bool>{true, false};
    QTest::newRow("light, dark, light, dark") << QList<bool>{false, true, false, true};
    QTest::newRow("dark, light, dark") << QList<bool>{true, false, true};
}

void TestColours::coloursFollowTheDesktop()
{
    QFETCH(QList<bool>, darkAfterEachSwitch);
    // State: the program started on the first desktop, both windows open.
    QApplication::setPalette(desktop(darkAfterEachSwitch.first()));
    dorvask::SetUpApplication(*qApp);
    Windows running;
    QVERIFY(running.open());

    // Action: the desktop switches, as many times as the row says, while
    // the windows stay open. Qt hands each new palette of the desktop to
    // the application as its palette, and the windows take it up from
    // their event queue.
    for (qsizetype i = 1; i < darkAfterEachSwitch.size(); ++i) {
        QApplication::setPalette(desktop(darkAfterEachSwitch[i]));
        QCoreApplication::processEvents();
    }
    const bool dark = darkAfterEachSwitch.last();

    // Expected: the windows look exactly as windows do that start on the
    // desktop as it now is: the greyed results, the blue captions and the
    // blue given value worked out afresh, in both windows.
    QCOMPARE(QApplication::palette().color(QPalette::Disabled, QPalette::Text),
             dorvask::ReadablePalette(desktop(dark)).color(QPalette::Disabled, QPalette::Text));
    const QStringList switched = running.looks();
    Windows fresh;
    QVERIFY(fresh.open());
    QCOMPARE(switched, fresh.looks());
    QVERIFY(savePicture(&running.main, QStringLiteral("colours_switched_%1.png").arg(dark ? u"dark" : u"light")));

    const QStringList failing = below(readTexts(&running.main) + readTexts(&running.speedTime), 4.5);
    QVERIFY2(failing.isEmpty(), qPrintable(failing.join(QStringLiteral("; "))));
    const QColor blue = find<QLabel>(&running.main, QStringLiteral("Label14"))->palette().color(QPalette::WindowText);
    QCOMPARE(blue == QColor(0, 0, 255), !dark);
}

void TestColours::eachColourReadsOnItsOwnBackground_data()
{
    QTest::addColumn<bool>("darkWindow");
    QTest::newRow("a dark window with light fields") << true;
    QTest::newRow("a light window with dark fields") << false;
}

void TestColours::eachColourReadsOnItsOwnBackground()
{
    // State: the program started on a theme whose fields are light where
    // its window is dark, or the reverse. The given value's blue is drawn
    // on its field, the row captions' blue on the window, the greyed
    // results on their cells: each reads there only if it was worked out
    // for that background.
    QFETCH(bool, darkWindow);
    QApplication::setPalette(fieldsUnlikeTheWindow(darkWindow));
    dorvask::SetUpApplication(*qApp);
    Windows running;
    QVERIFY(running.open());
    const QList<Reading> readings = readTexts(&running.main) + readTexts(&running.speedTime);
    QVERIFY(savePicture(&running.main, QStringLiteral("colours_%1_window.png").arg(darkWindow ? u"dark" : u"light")));

    const QStringList failing = below(readings, 4.5);
    QVERIFY2(failing.isEmpty(), qPrintable(failing.join(QStringLiteral("; "))));
    for (const char *name : {"Combo4", "Label14"}) {
        const Reading blue = readingOf(readings, find<QWidget>(&running.main, QLatin1String(name)));
        qInfo("%s: %s on %s, %.2f:1", name, qPrintable(blue.text.name()), qPrintable(blue.background.name()), blue.ratio);
        QVERIFY2(blue.text.blue() > blue.text.red() + 60 && blue.text.blue() > blue.text.green() + 60, name);
    }
    // The given value's blue and the captions' differ: one is pure blue
    // and the other lightened, as their backgrounds are light and dark.
    const QColor given = readingOf(readings, find<QWidget>(&running.main, QStringLiteral("Combo4"))).text;
    const QColor caption = readingOf(readings, find<QWidget>(&running.main, QStringLiteral("Label14"))).text;
    QCOMPARE(luminance(given) > luminance(caption), !darkWindow);
    // The results still look greyed, and read.
    const Reading cell = readingOf(readings, find<QLineEdit>(&running.main, QStringLiteral("Text1(0)")));
    const Reading typed = readingOf(readings, find<QLineEdit>(&running.speedTime, QStringLiteral("Text1")));
    qInfo("result cell %s on %s, %.2f:1; typed field %s on %s, %.2f:1", qPrintable(cell.text.name()),
          qPrintable(cell.background.name()), cell.ratio, qPrintable(typed.text.name()),
          qPrintable(typed.background.name()), typed.ratio);
    QVERIFY(cell.ratio >= 4.5);
    QVERIFY2(typed.ratio >= 1.5 * cell.ratio, "the result cells do not look greyed");
}

DORVASK_WINDOW_TEST_MAIN(TestColours)
#include "tst_colours.moc"
