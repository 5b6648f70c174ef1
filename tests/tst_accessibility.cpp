// Both windows for a screen reader and for the keyboard alone.

#include "frmDorvask.h"
#include "frmST.h"
#include "window_helpers.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

using namespace testwin;

namespace {

// The name a screen reader gets. On Linux Qt reports a combo box's value
// as its name (the AT-SPI convention) and exposes the widget's accessible
// name on Windows and macOS, so for combo boxes the widget's own name is
// the one to check.
QString accessibleName(QWidget *w)
{
    if (qobject_cast<QComboBox *>(w))
        return w->accessibleName();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Every field, list and cell of a window, with its accessible name.
QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    const auto controls = window->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        const bool isControl = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                               || qobject_cast<QRadioButton *>(w);
        if (isControl && !w->objectName().isEmpty() && accessibleName(w).trimmed().isEmpty())
            unnamed << w->objectName();
    }
    return unnamed;
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void everyControlOfBothWindowsHasAName();
    void namesFollowTheMode();
    void mainWindowWorksFromTheKeyboard();
    void menusOpenFromTheKeyboard();
};

void TestAccessibility::everyControlOfBothWindowsHasAName()
{
    frmDorvask main;
    QVERIFY(showActive(&main));
    QCOMPARE(unnamedControls(&main), QStringList());
    QCOMPARE(accessibleName(find<QComboBox>(&main, "Combo6(2)")), QStringLiteral("Число зубьев, звезда 3"));
    QCOMPARE(accessibleName(find<QLineEdit>(&main, "Text2(0)")), QStringLiteral("Шаг, м/об, звезда 1"));
    QCOMPARE(accessibleName(find<QComboBox>(&main, "Combo1")), QStringLiteral("Число зубьев ведущей звезды"));

    frmST speedTime;
    QVERIFY(showActive(&speedTime));
    QCOMPARE(unnamedControls(&speedTime), QStringList());
    QCOMPARE(accessibleName(find<QLineEdit>(&speedTime, "Text5")), QStringLiteral("Средняя скорость, км/ч"));
}

void TestAccessibility::namesFollowTheMode()
{
    frmDorvask main;
    QVERIFY(showActive(&main));
    QCOMPARE(accessibleName(find<QLineEdit>(&main, "Text1(7)")), QStringLiteral("Скорость, км/ч, звезда 8"));
    QCOMPARE(accessibleName(find<QComboBox>(&main, "Combo4")), QStringLiteral("Частота педалирования, об/мин"));
    clickOption(find<QRadioButton>(&main, "Option2"));
    QCOMPARE(accessibleName(find<QLineEdit>(&main, "Text1(7)")), QStringLiteral("Каденс, об/мин, звезда 8"));
    QCOMPARE(accessibleName(find<QComboBox>(&main, "Combo4")), QStringLiteral("Скорость, км/ч"));
}

void TestAccessibility::mainWindowWorksFromTheKeyboard()
{
    // From the given value: Tab to column 3, pick 36 teeth with the arrow
    // keys, Tab on to the options and switch the mode with an arrow, then
    // on to the wheel list and the chainring.
    frmDorvask main;
    QVERIFY(showActive(&main));
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Combo6(2)"));
    key(Qt::Key_End);
    QCOMPARE(find<QComboBox>(&main, "Combo6(2)")->currentText(), QStringLiteral("36"));
    QCOMPARE(find<QLineEdit>(&main, "Text2(2)")->text(), localised(QStringLiteral("2.33")));

    for (int i = 0; i < 10; ++i)
        key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option1"));
    key(Qt::Key_Down);
    QVERIFY(find<QRadioButton>(&main, "Option2")->isChecked());
    QCOMPARE(find<QComboBox>(&main, "Combo4")->currentText(), QStringLiteral("30"));

    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Combo2"));
    key(Qt::Key_Down);  // the typed circumference
    QVERIFY(find<QLineEdit>(&main, "Text3")->isEnabled());
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Combo1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
    QCOMPARE(find<QLineEdit>(&main, "Text2(0)")->text(), localised(QStringLiteral("5.13")));
}

void TestAccessibility::menusOpenFromTheKeyboard()
{
    // Alt reaches the menu bar, the arrows move along it and open a menu,
    // Return chooses the command: here the About box, closed with Escape.
    frmDorvask main;
    QVERIFY(showActive(&main));
    QString shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, &main, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            shown = box->windowTitle();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    closer.start(10);

    QTest::keyClick(&main, Qt::Key_Alt);
    QMenuBar *bar = main.menuBar();
    QVERIFY(bar->activeAction());
    QTest::keyClick(bar, Qt::Key_Left);  // wraps round to «Помощь»
    QTest::keyClick(bar, Qt::Key_Down);  // and opens it
    QMenu *help = find<QMenu>(&main, "mnuHelp");
    QTRY_VERIFY(help->isVisible());
    QTest::keyClick(help, Qt::Key_Return);
    QCOMPARE(shown, QStringLiteral("Dorvask"));
}

DORVASK_WINDOW_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
