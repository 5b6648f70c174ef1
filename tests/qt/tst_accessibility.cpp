// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Both windows for a screen reader and for the keyboard alone.

#include "frmDorvask.h"
#include "frmST.h"
#include "window_helpers.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

using namespace testwin;

namespace {

QString accessibleText(QWidget *w, QAccessible::Text kind)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(kind) : QString();
}

// What a control means to a screen reader. On Linux Qt's bridge reports a
// combo box's value as its name (the AT-SPI convention), and Orca speaks
// the description after it, so there the meaning is the description; on
// Windows it is the name.
QString accessibleName(QWidget *w)
{
#ifdef Q_OS_UNIX
    if (qobject_cast<QComboBox *>(w))
        return accessibleText(w, QAccessible::Description);
#endif
    return accessibleText(w, QAccessible::Name);
}

// Roughly what a screen reader says when the focus arrives: the name, the
// value where it is not the name already, the description.
QString spoken(QWidget *w)
{
    QStringList parts;
    for (auto kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
        const QString text = accessibleText(w, kind).trimmed();
        if (!text.isEmpty() && !parts.contains(text))
            parts << text;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        parts << (button->isChecked() ? QStringLiteral("checked") : QStringLiteral("not checked"));
    return parts.join(QStringLiteral(". "));
}

// What the program tells a screen reader while a test runs: every
// accessibility event, as the object's name, the event and the value.
QStringList g_events;
void recordEvent(QAccessibleEvent *event)
{
    QString line = event->object() ? event->object()->objectName() : QStringLiteral("?");
    line += u' ' + QString::number(event->type(), 16);
    if (event->type() == QAccessible::ValueChanged)
        line += u' ' + static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
    g_events << line;
}

// Everything a screen reader meets under an accessible, as the path of
// roles down to it, that it would hear without a name. Two things show no
// name and need none: the window's client area, a plain container, and the
// drop-down of a list, which is heard as part of its list.
void namelessUnder(QAccessibleInterface *iface, const QString &path, QStringList &out)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child)
            continue;
        const QString here = path + u'/' + QString::number(child->role(), 16)
                             + (child->object() ? u':' + child->object()->objectName() : QString());
        const bool container = child->role() == QAccessible::Client
                               || (child->role() == QAccessible::List && iface->role() == QAccessible::ComboBox);
        if (!container && child->text(QAccessible::Name).trimmed().isEmpty())
            out << here;
        namelessUnder(child, here, out);
    }
}

QStringList nameless(QWidget *window)
{
    QStringList out;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
    if (iface->text(QAccessible::Name).trimmed().isEmpty())
        out << window->objectName();
    namelessUnder(iface, window->objectName(), out);
    return out;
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
    void everyWindowAndMenuIsHeardByItsPurpose();
    void namesFollowTheMode();
    void optionToggledByAnAssistiveToolSetsUpItsMode();
    void screenReaderTellsEveryStopApart_data();
    void screenReaderTellsEveryStopApart();
    void mainWindowWorksFromTheKeyboard();
    void arrowKeyPickOnAClosedListIsReported();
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

void TestAccessibility::everyWindowAndMenuIsHeardByItsPurpose()
{
    // The main window by its caption, the menu bar by what it is, each open
    // menu by its title; nothing in the window without a name.
    frmDorvask main;
    QVERIFY(showActive(&main));
    QCOMPARE(accessibleText(&main, QAccessible::Name), QStringLiteral("Дорваск"));
    QCOMPARE(accessibleText(main.menuBar(), QAccessible::Name), QStringLiteral("Главное меню"));
    QStringList menus;
    for (const char *name : {"mnuFile", "mnuRash", "mnuHelp"})
        menus << accessibleText(find<QMenu>(&main, QLatin1String(name)), QAccessible::Name);
    QCOMPARE(menus, QStringList({"Файл", "Расчёты", "Помощь"}));
    QCOMPARE(nameless(&main), QStringList());

    // The speed/time window shows no caption, yet is heard by the command
    // that opened it.
    QString title, heard;
    QAccessible::Role role = QAccessible::NoRole;
    QStringList namelessInside;
    const bool opened = whileModal([&] { find<QAction>(&main, "mnuST")->trigger(); }, [&](QWidget *window) {
        title = window->windowTitle();
        heard = accessibleText(window, QAccessible::Name);
        role = QAccessible::queryAccessibleInterface(window)->role();
        namelessInside = nameless(window);
    });
    QVERIFY(opened);
    QCOMPARE(title, QString());
    QCOMPARE(heard, QStringLiteral("Скорость/время"));
    QCOMPARE(role, QAccessible::Dialog);  // announced as a window, not as a bare container
    QCOMPARE(namelessInside, QStringList());
}

void TestAccessibility::namesFollowTheMode()
{
    // The given value's list and the typed field inside it, which holds the
    // focus and is what a Windows screen reader speaks, carry the name of
    // the checked option; each result cell the caption of its row. Both
    // ways round, so that a name set only once is caught.
    frmDorvask main;
    QVERIFY(showActive(&main));
    auto *given = find<QComboBox>(&main, "Combo4");
    const auto heard = [&] {
        return QStringList{accessibleName(given), accessibleText(given->lineEdit(), QAccessible::Name),
                           accessibleName(find<QLineEdit>(&main, "Text1(7)"))};
    };
    const QStringList cadenceGiven = {"Частота педалирования, об/мин", "Частота педалирования, об/мин",
                                      "Скорость, км/ч, звезда 8"};
    const QStringList speedGiven = {"Скорость, км/ч", "Скорость, км/ч", "Каденс, об/мин, звезда 8"};
    QCOMPARE(heard(), cadenceGiven);
    clickOption(find<QRadioButton>(&main, "Option2"));
    QCOMPARE(heard(), speedGiven);
    clickOption(find<QRadioButton>(&main, "Option1"));
    QCOMPARE(heard(), cadenceGiven);
}

void TestAccessibility::optionToggledByAnAssistiveToolSetsUpItsMode()
{
    // State: cadence given. Action: the action a screen reader or a voice
    // control calls on the speed option, which checks it without a click.
    // Expected: the window set up for a given speed, as after a click; and
    // back again.
    frmDorvask main;
    QVERIFY(showActive(&main));
    const auto toggle = [&](const char *name) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(find<QRadioButton>(&main, name));
        QVERIFY(iface && iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    auto *given = find<QComboBox>(&main, "Combo4");
    toggle("Option2");
    QVERIFY(find<QRadioButton>(&main, "Option2")->isChecked());
    QTRY_COMPARE(given->currentText(), QStringLiteral("30"));
    QCOMPARE(find<QLabel>(&main, "Label14")->text(), QStringLiteral("Каденс, об/мин"));
    QCOMPARE(find<QLineEdit>(&main, "Text1(0)")->text(), localised(QStringLiteral("125.00")));
    toggle("Option1");
    QTRY_COMPARE(given->currentText(), QStringLiteral("90"));
    QCOMPARE(find<QLabel>(&main, "Label14")->text(), QStringLiteral("Скорость, км/ч"));
}

void TestAccessibility::screenReaderTellsEveryStopApart_data()
{
    QTest::addColumn<bool>("speedGiven");
    QTest::addColumn<QString>("given");
    QTest::newRow("cadence given") << false << "Частота педалирования, об/мин. 90";
    QTest::newRow("speed given") << true << "Скорость, км/ч. 30";
}

void TestAccessibility::screenReaderTellsEveryStopApart()
{
    // Walked with Tab, every stop says what it is and what it holds: each
    // sprocket list its column and teeth, the given value its quantity in
    // this mode, the wheel list that it is the wheel.
    QFETCH(bool, speedGiven);
    QFETCH(QString, given);
    frmDorvask main;
    QVERIFY(showActive(&main));
    if (speedGiven)
        clickOption(find<QRadioButton>(&main, "Option2"));
    find<QComboBox>(&main, "Combo4")->setFocus();

    QMap<QString, QString> heard;  // what was said -> at which control
    QStringList repeated;
    for (int stop = 0; stop < 14; ++stop) {
        QWidget *w = QApplication::focusWidget();
        const QString said = spoken(w);
        if (heard.contains(said))
            repeated << said;
        heard.insert(said, w->objectName());
        QTest::keyClick(w, Qt::Key_Tab);
    }
    QCOMPARE(repeated, QStringList());
    QCOMPARE(heard.size(), 14);

    const auto sortedParts = [](const QString &said) {
        QStringList parts = said.split(QStringLiteral(". "));
        parts.sort();
        return parts;
    };
    const auto saidAt = [&](const char *name) { return sortedParts(heard.key(QLatin1String(name))); };
    QCOMPARE(saidAt("Combo6(3)"), sortedParts(QStringLiteral("Число зубьев, звезда 4. 17")));
    QCOMPARE(saidAt("Combo4"), sortedParts(given));
    QCOMPARE(saidAt("Combo2"), sortedParts(QStringLiteral("Ведущее колесо. 28' (дорожные, шоссейные и т.д.)")));
    QCOMPARE(saidAt("Combo1"), sortedParts(QStringLiteral("Число зубьев ведущей звезды. 39")));
    QCOMPARE(saidAt(speedGiven ? "Option2" : "Option1"),
             sortedParts(speedGiven ? QStringLiteral("Скорость, км/ч. checked")
                                    : QStringLiteral("Частота педалирования, об/мин. checked")));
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
    selectAllAndType(QApplication::focusWidget(), QStringLiteral("50"));
    QCOMPARE(find<QLineEdit>(&main, "Text2(0)")->text(), localised(QStringLiteral("5.13")));
}

void TestAccessibility::arrowKeyPickOnAClosedListIsReported()
{
    // State: the focus on the closed list of column 4, which shows 17.
    frmDorvask main;
    QVERIFY(showActive(&main));
    QComboBox *list = find<QComboBox>(&main, "Combo6(3)");
    list->setFocus();
    QVERIFY(!list->view()->isVisible());

    // Action: Down, as a person picks the next entry without opening the list.
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QSKIP("Qt 6.4 passes no accessibility event on while no screen reader is active: nothing to listen to");
#endif
    // The test listens where a screen reader would.
    g_events.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(recordEvent);
    QTest::keyClick(list, Qt::Key_Down);
    QAccessible::installUpdateHandler(previous);
    const QStringList events = g_events;

    // Expected: the screen reader is told the list's new value, and finds
    // it there when it asks.
    QCOMPARE(list->currentText(), QStringLiteral("18"));
    qInfo("Qt %s reports: %s", qVersion(), qPrintable(events.join(QStringLiteral("; "))));
    QVERIFY2(events.contains(QStringLiteral("Combo6(3) %1 18").arg(QAccessible::ValueChanged, 0, 16)),
             qPrintable(events.join(QStringLiteral("; "))));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
    QVERIFY(iface);
    QVERIFY(spoken(list).contains(QStringLiteral("18")));
}

void TestAccessibility::menusOpenFromTheKeyboard()
{
    // Alt reaches the menu bar, the arrows move along it and open a menu,
    // Return chooses the command: here the About box, closed with Escape.
    frmDorvask main;
    QVERIFY(showActive(&main));
    QTest::keyClick(&main, Qt::Key_Alt);
    QMenuBar *bar = main.menuBar();
    QVERIFY(bar->activeAction());
    QTest::keyClick(bar, Qt::Key_Left);  // wraps round to «Помощь»
    QTest::keyClick(bar, Qt::Key_Down);  // and opens it
    QMenu *help = find<QMenu>(&main, "mnuHelp");
    QTRY_VERIFY(help->isVisible());

    QString shown;
    const bool opened = whileModal([&] { QTest::keyClick(help, Qt::Key_Return); },
                                   [&](QWidget *box) {
                                       shown = box->windowTitle();
                                       QTest::keyClick(box, Qt::Key_Escape);
                                   });
    QVERIFY(opened);
    QCOMPARE(shown, QStringLiteral("Dorvask"));
}

DORVASK_WINDOW_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
