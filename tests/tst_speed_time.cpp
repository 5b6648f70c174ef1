// The average-speed window, typed into as a person types.

#include "frmST.h"
#include "window_helpers.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

using namespace testwin;

// Each test, and each data row, gets a window of its own from init(), and cleanup() deletes it.
// Text1 to Text4 take distance, hours, minutes and seconds; Text5 shows the speed, which follows
// the edits without a button to press. A test therefore sees the effect of each single edit, and
// the order of edits matters.
class TestSpeedTime : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void justOpened();
    void layoutMatchesTheDesign();
    void averageSpeed_data();
    void averageSpeed();
    void typingDistanceFirstZeroesTheTime();
    void timeFieldsBecomeZero_data();
    void timeFieldsBecomeZero();
    void resultStaysWhenInputBecomesUnusable_data();
    void resultStaysWhenInputBecomesUnusable();
    void overflowingTimeKeepsResult();
    void hugePasteIntoEveryField();
    void reopensEmptyAndModal();

private:
    QLineEdit *field(int n) { return find<QLineEdit>(m_window, QStringLiteral("Text%1").arg(n)); }
    // Replaces a field's whole text in one edit, as a paste over a selection does.
    void enter(int n, const QString &text)
    {
        // The old text has to go in the same change that brings the new one: a time field that is
        // emptied first turns to 0 at once. The focus is set because the paste is a key press.
        QLineEdit *f = field(n);
        f->setFocus();
        f->selectAll();
        paste(f, localised(text));
    }

    // Becomes null if the window is destroyed during a test; deleting null in cleanup() then does
    // nothing.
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
    QStringList seen;
    // Four steps, so that the last one lands on Text1 again and shows that the round is closed.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, QStringList({"Text2", "Text3", "Text4", "Text1"}));
}

void TestSpeedTime::layoutMatchesTheDesign()
{
    // Places are in design units, 15 to a pixel, so 1680 stands for pixel 112. Neighbouring time
    // boxes overlap by one pixel: Text2 ends at 1680 + 375 = 2055 and Text3 starts at 2040. A null
    // caption marks an input or result field, whose text is not compared.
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
        QCOMPARE(QRect(w->x() * 15, w->y() * 15, w->width() * 15, w->height() * 15),
                 QRect(p.left, p.top, p.width, p.height));
        if (p.caption)
            QCOMPARE(qobject_cast<QLabel *>(w)->text(), QString::fromUtf8(p.caption));
    }
}

void TestSpeedTime::averageSpeed_data()
{
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("speed");
    QTest::newRow("42 km in 1:30:00") << "42" << "1" << "30" << "0" << "28.00";
    QTest::newRow("100 km in 3:20:00") << "100" << "3" << "20" << "0" << "30.00";
    // The time is hours + minutes / 60 + seconds / 3600, and the speed is the distance over that:
    // 3600 / 7 = 514.29.
    QTest::newRow("1 km in 7 s") << "1" << "0" << "0" << "7" << "514.29";
    QTest::newRow("10 km in 1 s") << "10" << "0" << "0" << "1" << "36000.00";
    QTest::newRow("no distance") << "0" << "2" << "0" << "0" << "0.00";
    // Minutes may pass 59 or be negative, as only the total counts: 90 / 60 = 1.5 gives 10 / 1.5 =
    // 6.67, and in the next row 2 - 60 / 60 = 1 gives 10.00.
    QTest::newRow("90 minutes are 1.5 h") << "10" << "0" << "90" << "0" << "6.67";
    QTest::newRow("2 h less 60 minutes") << "10" << "2" << "-60" << "0" << "10.00";
    QTest::newRow("negative hours") << "10" << "-1" << "0" << "0" << "-10.00";
    QTest::newRow("decimals") << "21.1" << "0.5" << "0" << "0" << "42.20";
}

void TestSpeedTime::averageSpeed()
{
    QFETCH(QString, distance);
    QFETCH(QString, hours);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, speed);

    // The distance goes in first: its first key fills the empty time fields with 0, and the pastes
    // then replace those zeros one field at a time. Speeds shown in between are not checked.
    QTest::keyClicks(field(1), localised(distance));
    enter(2, hours);
    enter(3, minutes);
    enter(4, seconds);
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
    // The key lands after the pasted digits, and "12a" is no number.
    QTest::keyClicks(time, QStringLiteral("a"));
    QCOMPARE(time->text(), QStringLiteral("0"));  // the digits go too

    enter(timeField, QStringLiteral("45"));
    time->selectAll();
    QTest::keyClick(time, Qt::Key_Delete);
    QCOMPARE(time->text(), QStringLiteral("0"));
}

void TestSpeedTime::resultStaysWhenInputBecomesUnusable_data()
{
    QTest::addColumn<int>("changedField");
    QTest::addColumn<QString>("text");
    QTest::newRow("distance cleared") << 1 << "";
    QTest::newRow("distance of letters") << 1 << "abc";
    // 1 hour and -60 minutes add up to 0. Both texts are numbers, so the fields keep them; it is
    // the division that fails.
    QTest::newRow("total time of zero") << 3 << "-60";
}

void TestSpeedTime::resultStaysWhenInputBecomesUnusable()
{
    QFETCH(int, changedField);
    QFETCH(QString, text);
    QTest::keyClicks(field(1), QStringLiteral("42"));
    enter(2, QStringLiteral("1"));
    enter(3, QStringLiteral("30"));
    QCOMPARE(field(5)->text(), localised(QStringLiteral("28.00")));

    if (text.isEmpty()) {
        field(changedField)->selectAll();
        QTest::keyClick(field(changedField), Qt::Key_Delete);
    } else {
        enter(changedField, text);
    }
    // An unusable distance stays as entered, unlike an unreadable time, which turns to 0.
    QCOMPARE(field(changedField)->text(), text);
    QCOMPARE(field(5)->text(), localised(QStringLiteral("28.00")));
}

void TestSpeedTime::overflowingTimeKeepsResult()
{
    // 1.7e308 km in 1e308 minutes and 2 hours is 102 km/h. Hours of
    // 1.79e308 then overflow the first sum; the distance divided by that
    // infinite time would read 0.00, but the step has failed.
    enter(1, QStringLiteral("17") + QString(307, u'0'));
    enter(2, QStringLiteral("2"));
    // 1e308 / 60 is about 1.67e306 hours. The 2 hours vanish beside it in rounding, and 1.7e308 /
    // 1.67e306 gives 102.
    enter(3, QStringLiteral("1") + QString(308, u'0'));
    QCOMPARE(field(5)->text(), localised(QStringLiteral("102.00")));
    // 1.79e308 is still below the largest double, about 1.797e308, so the text itself reads as a
    // number. Adding 1.67e306 makes about 1.807e308, which is infinite.
    enter(2, QStringLiteral("179") + QString(306, u'0'));
    QCOMPARE(field(5)->text(), localised(QStringLiteral("102.00")));
}

void TestSpeedTime::hugePasteIntoEveryField()
{
    // The fields take any text up to 32,767 characters: a number that
    // long overflows, one of letters is no number; neither may hang.
    const QString digits(32767, u'9');
    const QString letters(32767, u'x');
    QTest::keyClicks(field(1), QStringLiteral("10"));
    enter(2, QStringLiteral("2"));
    // Each field ends on 1 before the next is tried, so the final speed comes from readable
    // inputs: 3600 / 3661 = 0.98.
    for (int n = 1; n <= 4; ++n) {
        enter(n, digits);
        enter(n, letters);
        enter(n, QStringLiteral("1"));
    }
    QCOMPARE(field(5)->text(), localised(QStringLiteral("0.98")));  // 1 km in 1:01:01
}

void TestSpeedTime::reopensEmptyAndModal()
{
    QWidget owner;
    owner.show();
    // The second round shows that the 42 typed in the first is not carried over.
    for (int round = 0; round < 2; ++round) {
        bool checked = false;
        // Queued before showModal(), which blocks: the lambda runs inside its event loop and
        // closes the window so that the call returns. A QVERIFY in it leaves only the lambda, so
        // the flag tells the test whether the checks were passed.
        QTimer::singleShot(0, &owner, [&] {
            auto *open = qobject_cast<frmST *>(QApplication::activeModalWidget());
            QVERIFY(open);
            QCOMPARE(open->windowModality(), Qt::ApplicationModal);
            for (int n = 1; n <= 5; ++n)
                QCOMPARE(find<QLineEdit>(open, QStringLiteral("Text%1").arg(n))->text(), QString());
            QTest::keyClicks(find<QLineEdit>(open, QStringLiteral("Text1")), QStringLiteral("42"));
            checked = true;
            open->close();
        });
        frmST::showModal(&owner);  // returns once closed
        QVERIFY(checked);
        QVERIFY(owner.findChildren<frmST *>().isEmpty());  // discarded on closing
    }
}

DORVASK_WINDOW_TEST_MAIN(TestSpeedTime)

#include "tst_speed_time.moc"
