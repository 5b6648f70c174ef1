// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The average-speed window, typed into as a person types. The arithmetic
// itself is tested on the core (tst_average); here, how the window feeds it.

#include "frmST.h"
#include "window_helpers.h"

#include <QLabel>
#include <QPointer>

#include <string_view>

using namespace testwin;

class TestSpeedTime : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void justOpened();
    void layoutMatchesTheDesign();
    void everyTextFitsItsControl();
    void everyKeyRecalculates_data();
    void everyKeyRecalculates();
    void typingDistanceFirstZeroesTheTime();
    void typingInTheMiddleKeepsTheCaret();
    void timeFieldsBecomeZero_data();
    void timeFieldsBecomeZero();
    void hugePasteIntoEveryField();

private:
    QLineEdit *field(int n) { return find<QLineEdit>(m_window, QStringLiteral("Text%1").arg(n)); }
    // Replaces a field's whole text in one edit, as a paste over a selection does.
    void enter(int n, const QString &text) { selectAllAndPaste(field(n), localised(text)); }

    QPointer<frmST> m_window;
};

void TestSpeedTime::init()
{
    m_window = new frmST;
    QVERIFY(showActive(m_window));
}

void TestSpeedTime::cleanup()
{
    delete m_window;
}

void TestSpeedTime::justOpened()
{
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(field(n)->text(), QString());
    QCOMPARE(QApplication::focusWidget(), field(1));
    QVERIFY(!field(5)->isEnabled());
    QCOMPARE(m_window->windowTitle(), QString());
    QVERIFY(m_window->windowFlags() & Qt::Tool);
    QVERIFY(!(m_window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(m_window->size(), QSize(192, 121));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());

    // Tab goes round the four inputs and skips the result.
    QCOMPARE(focusWalk(4, Qt::Key_Tab), QStringList({"Text2", "Text3", "Text4", "Text1"}));
}

void TestSpeedTime::layoutMatchesTheDesign()
{
    struct Placed {
        const char *name;
        const char *caption;
        int left, top, width, height;
    };
    const Placed design[] = {
        {"Label1", "Дистанция, км", 240, 240, 1215, 255}, {"Text1", nullptr, 1680, 240, 1095, 285},
        {"Label2", "Время", 240, 840, 1215, 255},         {"Text2", nullptr, 1680, 840, 375, 285},
        {"Label3", "ч", 1800, 600, 255, 255},              {"Text3", nullptr, 2040, 840, 375, 285},
        {"Label4", "м", 2160, 600, 255, 255},              {"Text4", nullptr, 2400, 840, 375, 285},
        {"Label5", "с", 2520, 600, 255, 255},
        {"Label6", "Средняя скорость, км/ч", 240, 1320, 1215, 375},
        {"Text5", nullptr, 1680, 1320, 1095, 285},
    };
    for (const Placed &p : design) {
        QWidget *w = find<QWidget>(m_window, QLatin1String(p.name));
        QRect placed = twipsOf(w);
        // The wrapping caption may grow downwards to show its two lines,
        // within the window.
        if (p.name == std::string_view("Label6")) {
            QVERIFY(placed.height() >= p.height);
            QVERIFY(w->geometry().bottom() < m_window->height());
            placed.setHeight(p.height);
        }
        QCOMPARE(placed, QRect(p.left, p.top, p.width, p.height));
        if (p.caption)
            QCOMPARE(qobject_cast<QLabel *>(w)->text(), QString::fromUtf8(p.caption));
    }
}

void TestSpeedTime::everyTextFitsItsControl()
{
    // The widest result of the worked examples: 10 km in one second.
    enter(1, QStringLiteral("10"));
    enter(4, QStringLiteral("1"));
    QCOMPARE(field(5)->text(), localised(QStringLiteral("36000.00")));
    const QStringList tooLong = textsThatDoNotFit(m_window);
    QVERIFY2(tooLong.isEmpty(), qPrintable(QApplication::style()->name() + QStringLiteral(": ") + tooLong.join(QStringLiteral("; "))));
}

void TestSpeedTime::everyKeyRecalculates_data()
{
    // Each field typed key by key, a decimal separator among the keys.
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("speed");
    QTest::newRow("42 km in 1:30") << "42" << "1" << "30" << "28.00";
    QTest::newRow("42 km in 1.5 h") << "42" << "1.5" << "0" << "28.00";
    QTest::newRow("42.5 km in 1 h") << "42.5" << "1" << "0" << "42.50";
}

void TestSpeedTime::everyKeyRecalculates()
{
    QFETCH(QString, distance);
    QFETCH(QString, hours);
    QFETCH(QString, minutes);
    QFETCH(QString, speed);

    typeText(field(1), localised(distance));
    QCOMPARE(field(1)->text(), localised(distance));
    // The time fields hold "0" now; each is cleared and typed afresh, and
    // each key recalculates.
    for (const auto &[n, text] : {std::pair{2, hours}, {3, minutes}}) {
        field(n)->setFocus();
        QTest::keyClick(field(n), Qt::Key_Backspace);  // "0" back again at once
        QCOMPARE(field(n)->text(), QStringLiteral("0"));
        selectAllAndType(field(n), localised(text));
        QCOMPARE(field(n)->text(), localised(text));  // "1," is not turned into "0"
    }
    QCOMPARE(field(5)->text(), localised(speed));
}

void TestSpeedTime::typingDistanceFirstZeroesTheTime()
{
    QTest::keyClicks(field(1), QStringLiteral("5"));
    QCOMPARE(field(2)->text(), QStringLiteral("0"));
    QCOMPARE(field(3)->text(), QStringLiteral("0"));
    QCOMPARE(field(4)->text(), QStringLiteral("0"));
    QCOMPARE(field(5)->text(), QString());  // no time yet: nothing to show
}

void TestSpeedTime::typingInTheMiddleKeepsTheCaret()
{
    // State: 15 hours, the caret between the digits. Action: type 2, then
    // 0. Expected: each lands where the caret is, though every key
    // recalculates and writes the fields that changed.
    typeText(field(1), QStringLiteral("100"));
    enter(2, QStringLiteral("15"));
    field(2)->setCursorPosition(1);
    QTest::keyClick(field(2), Qt::Key_2);
    QCOMPARE(field(2)->cursorPosition(), 2);
    QTest::keyClick(field(2), Qt::Key_0);
    QCOMPARE(field(2)->text(), QStringLiteral("1205"));
    QCOMPARE(field(5)->text(), localised(QStringLiteral("0.08")));
}

void TestSpeedTime::timeFieldsBecomeZero_data()
{
    QTest::addColumn<int>("timeField");
    for (int n = 2; n <= 4; ++n)
        QTest::addRow("Text%d", n) << n;
}

void TestSpeedTime::timeFieldsBecomeZero()
{
    QFETCH(int, timeField);
    QLineEdit *time = field(timeField);
    enter(timeField, QStringLiteral("12"));
    QTest::keyClicks(time, QStringLiteral("a"));
    QCOMPARE(time->text(), QStringLiteral("0"));  // the digits go too

    enter(timeField, QStringLiteral("45"));
    selectAll(time);
    QTest::keyClick(time, Qt::Key_Delete);
    QCOMPARE(time->text(), QStringLiteral("0"));
}

void TestSpeedTime::hugePasteIntoEveryField()
{
    // The fields take any text up to 32,767 characters: a number that
    // long overflows, one of letters is no number; neither may hang.
    const QString digits(32767, u'9');
    const QString letters(32767, u'x');
    QTest::keyClicks(field(1), QStringLiteral("10"));
    enter(2, QStringLiteral("2"));
    for (int n = 1; n <= 4; ++n) {
        enter(n, digits);
        enter(n, letters);
        enter(n, QStringLiteral("1"));
    }
    QCOMPARE(field(5)->text(), localised(QStringLiteral("0.98")));  // 1 km in 1:01:01
}

DORVASK_WINDOW_TEST_MAIN(TestSpeedTime)

#include "tst_speed_time.moc"
