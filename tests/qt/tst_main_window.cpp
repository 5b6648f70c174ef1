// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The gear calculator window, driven as a person drives it.

#include "dorvask_config.h"
#include "frmDorvask.h"
#include "window_helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>

#include <map>

// The bike as the program draws it, for each screen ratio.
#include "bike/dorvask-32.xpm"
#include "bike/dorvask-40.xpm"
#include "bike/dorvask-48.xpm"
#include "bike/dorvask-64.xpm"

using namespace testwin;

namespace {

const char *DefaultDevelopment = "4.00 4.42 4.67 4.94 5.25 5.60 6.00 6.47 7.00 7.64";
const char *DefaultSpeed = "21.60 23.87 25.22 26.68 28.35 30.24 32.40 34.94 37.80 41.26";
const char *DefaultCadence = "125.00 113.12 107.07 101.21 95.24 89.29 83.33 77.28 71.43 65.45";
const char *AllZero = "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00";

// The Tab stops of the window from the given value on, round to it again:
// the sprocket lists of columns 3, 2, 1 and 4 to 10, the mode group at its
// selected button, the circumference while it takes typing, the wheel and
// the chainring.
QStringList tabStops(const QString &selectedMode, bool circumferenceTyped)
{
    QStringList stops = {"Combo6(2)", "Combo6(1)", "Combo6(0)", "Combo6(3)", "Combo6(4)", "Combo6(5)",
                         "Combo6(6)", "Combo6(7)", "Combo6(8)", "Combo6(9)", selectedMode};
    if (circumferenceTyped)
        stops << QStringLiteral("Text3");
    return stops << QStringLiteral("Combo2") << QStringLiteral("Combo1") << QStringLiteral("Combo4");
}

// The same stops walked with Shift+Tab from the given value.
QStringList reversed(QStringList forward)
{
    std::reverse(forward.begin(), forward.end());
    forward.removeFirst();
    return forward << QStringLiteral("Combo4");
}

// Remembers what a set of controls showed each time one was painted.
class PaintWatcher : public QObject {
public:
    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto *combo = qobject_cast<QComboBox *>(watched))
                seen << combo->currentText();
            else if (auto *edit = qobject_cast<QLineEdit *>(watched))
                seen << edit->text();
        }
        return false;
    }
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void firstShownState();
    void placeholdersAndEmptyCellsAreNeverPainted();
    void layoutMatchesTheDesign();
    void windowIsFixedWithoutMinimizeOrMaximize();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void runsOnTheQtItWasBuiltWith();
    void tabOrder_data();
    void tabOrder();
    void modeGroupIsOneTabStopAtItsSelectedButton_data();
    void modeGroupIsOneTabStopAtItsSelectedButton();
    void onlyThreeFieldsTakeTyping();
    void secondShowDoesNotLoadAgain();
    void whatTheDesktopReads();

    void modeSwitchBothWays();
    void wheelPicks_data();
    void wheelPicks();
    void typedCircumferenceIsLostOnAnotherWheel();
    void picksRecalculate();
    void repickingTheShownEntryRecalculates_data();
    void repickingTheShownEntryRecalculates();

    void typedEntries_data();
    void typedEntries();
    void decimalsTypedKeyByKey_data();
    void decimalsTypedKeyByKey();
    void caretBetweenDigitsOfTen();
    void deletingCircumferenceDigitByDigit();
    void typedTextIsNotCompletedAndReturnAddsNothing();
    void leftOrRightGoesToTheSelectionsEnd();
    void aTypedEntryIsNoPick();
    void pastes_data();
    void pastes();
    void textDroppedOnAnotherFieldLeavesTheFocusedOneAlone();

private:
    QLineEdit *edit(const char *name) { return find<QLineEdit>(m_window, QLatin1String(name)); }
    QComboBox *combo(const char *name) { return find<QComboBox>(m_window, QLatin1String(name)); }
    // A typed field: the control a person types into, and its text. The
    // circumference takes typing once the custom wheel is picked.
    struct TypedField {
        QWidget *target = nullptr;
        QLineEdit *line = nullptr;
    };
    [[nodiscard]] bool typedField(const QString &name, TypedField &field);
    [[nodiscard]] bool useCustomWheel() { return pick(combo("Combo2"), 4); }
    // Types 10, moves the caret between the digits and presses Backspace:
    // the field is left holding a rejected "0" that stays (the caret at the
    // start), while the table still shows the values for 10.
    [[nodiscard]] bool leaveZeroIn(QComboBox *field);
    QRadioButton *option(int n) { return find<QRadioButton>(m_window, QStringLiteral("Option%1").arg(n)); }

    QPointer<frmDorvask> m_window;
};

void TestMainWindow::init()
{
    m_window = new frmDorvask;
    QVERIFY(showActive(m_window));
}

void TestMainWindow::cleanup()
{
    delete m_window;
}

void TestMainWindow::cleanupTestCase()
{
    // A picture of the first-shown window, to look at after the run.
    frmDorvask window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(savePicture(&window, QStringLiteral("main_window_%1_x%2.png")
                                     .arg(testsep::name(separator()))
                                     .arg(window.devicePixelRatioF())));
}

bool TestMainWindow::typedField(const QString &name, TypedField &field)
{
    if (name == u"Text3") {
        field = {edit("Text3"), edit("Text3")};
        return useCustomWheel();
    }
    auto *list = find<QComboBox>(m_window, name);
    field = {list, list->lineEdit()};
    return true;
}

bool TestMainWindow::leaveZeroIn(QComboBox *field)
{
    selectAllAndType(field, QStringLiteral("10"));
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Backspace);
    if (field->currentText() != u"0" || field->lineEdit()->cursorPosition() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("%1 holds \"%2\", caret at %3, not a 0 before the caret")
                                    .arg(field->objectName(), field->currentText())
                                    .arg(field->lineEdit()->cursorPosition())),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

void TestMainWindow::firstShownState()
{
    QCOMPARE(items(combo("Combo1")), QStringList({"22", "24", "28", "32", "34", "38", "39", "40",
                                                  "42", "44", "46", "48", "53", "55", "56"}));
    QCOMPARE(combo("Combo1")->currentIndex(), 6);
    QCOMPARE(combo("Combo1")->currentText(), QStringLiteral("39"));

    QCOMPARE(items(combo("Combo4")), QStringList({"50", "70", "90", "120", "140"}));
    QCOMPARE(combo("Combo4")->currentText(), QStringLiteral("90"));
    QCOMPARE(QApplication::focusWidget(), combo("Combo4"));

    QCOMPARE(items(combo("Combo2")), QStringList({"20' (bmx, Кама и т.д.)", "24' ('Салют', 'Орлёнок')",
                                                  "26' (mtb)", "28' (дорожные, шоссейные и т.д.)",
                                                  "Длина окружности колеса, мм"}));
    QCOMPARE(combo("Combo2")->currentIndex(), 3);
    QCOMPARE(edit("Text3")->text(), QStringLiteral("2155"));
    QVERIFY(!edit("Text3")->isEnabled());

    QStringList sprockets;
    for (int t = 11; t <= 36; ++t)
        sprockets << QString::number(t);
    const int teeth[] = {21, 19, 18, 17, 16, 15, 14, 13, 12, 11};
    for (int i = 0; i < 10; ++i) {
        QComboBox *list = find<QComboBox>(m_window, member("Combo6", i));
        QCOMPARE(items(list), sprockets);
        QCOMPARE(list->currentText(), QString::number(teeth[i]));
    }

    QVERIFY(find<QRadioButton>(m_window, QStringLiteral("Option1"))->isChecked());
    QVERIFY(!find<QRadioButton>(m_window, QStringLiteral("Option2"))->isChecked());
    QCOMPARE(find<QLabel>(m_window, QStringLiteral("Label14"))->text(), QStringLiteral("Скорость, км/ч"));
    QCOMPARE(find<QLabel>(m_window, QStringLiteral("Label18"))->text(), QStringLiteral("Скорость, км/ч"));
    QCOMPARE(cells(m_window, "Text2"), localisedRow(DefaultDevelopment));
    QCOMPARE(cells(m_window, "Text1"), localisedRow(DefaultSpeed));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Дорваск"));
}

void TestMainWindow::placeholdersAndEmptyCellsAreNeverPainted()
{
    frmDorvask window;
    // Before the first show the window holds its placeholders...
    QCOMPARE(find<QComboBox>(&window, QStringLiteral("Combo1"))->currentText(), QStringLiteral("Combo1"));
    QCOMPARE(find<QComboBox>(&window, QStringLiteral("Combo4"))->currentText(), QStringLiteral("Combo3"));
    PaintWatcher watcher;
    QList<QWidget *> watched = {find<QComboBox>(&window, QStringLiteral("Combo1")),
                                find<QComboBox>(&window, QStringLiteral("Combo4"))};
    for (int i = 0; i < 10; ++i)
        watched << find<QLineEdit>(&window, member("Text1", i)) << find<QLineEdit>(&window, member("Text2", i));
    for (QWidget *w : watched)
        w->installEventFilter(&watcher);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(watcher.seen.size() >= watched.size());
    // ...but the first picture already shows the whole table.
    QVERIFY(!watcher.seen.contains(QStringLiteral("Combo1")));
    QVERIFY(!watcher.seen.contains(QStringLiteral("Combo3")));
    QVERIFY(!watcher.seen.contains(QString()));
}

void TestMainWindow::layoutMatchesTheDesign()
{
    struct Placed {
        const char *name;
        const char *parent;
        int left, top, width, height;
    };
    std::vector<Placed> design = {
        {"Frame4", "client", 120, 0, 4695, 1815},
        {"Option1", "Frame4", 120, 240, 2295, 375},
        {"Option2", "Frame4", 120, 720, 2175, 315},
        {"Combo4", "Frame4", 3360, 480, 975, 420},
        {"Frame3", "Frame4", 120, 1080, 4335, 615},
        {"Combo2", "Frame3", 120, 240, 3015, 315},
        {"Text3", "Frame3", 3480, 240, 735, 285},
        {"Frame1", "client", 4920, 0, 1575, 1815},
        {"Combo1", "Frame1", 360, 840, 735, 315},
        {"Frame2", "client", 120, 1920, 6855, 3375},
        {"Image1", "client", 6480, 600, 480, 480},
        {"Label1", "Frame2", 120, 480, 1215, 255},
        {"Label14", "Frame2", 120, 840, 1215, 255},
        {"Label16", "Frame2", 360, 1200, 975, 255},
        {"Label2", "Frame2", 120, 2160, 1215, 255},
        {"Label18", "Frame2", 120, 2520, 1215, 255},
        {"Label19", "Frame2", 360, 2880, 975, 255},
    };
    const char *numberLabels[] = {"Label6", "Label5", "Label4", "Label7", "Label8",
                                  "Label9", "Label10", "Label11", "Label12", "Label13"};
    static std::vector<QByteArray> names;  // keeps the generated names alive
    names.clear();
    names.reserve(40);
    for (int i = 0; i < dorvask::SprocketCount; ++i) {
        const int left = 1440 + 1080 * (i % 5);
        const int drop = 1680 * (i / 5);
        design.push_back({numberLabels[i], "Frame2", left + 240, 240 + drop, 255, 255});
        for (const auto &[array, top, height] : {std::tuple{"Combo6", 480, 315}, std::tuple{"Text1", 840, 285},
                                                 std::tuple{"Text2", 1200, 285}}) {
            names.push_back(member(array, i).toLatin1());
            design.push_back({names.back().constData(), "Frame2", left, top + drop, 735, height});
        }
    }
    for (const Placed &p : design) {
        QWidget *w = find<QWidget>(m_window, QLatin1String(p.name));
        QCOMPARE(w->parentWidget()->objectName(), QLatin1String(p.parent));
        const QRect twips = twipsOf(w);
        if (twips != QRect(p.left, p.top, p.width, p.height))
            QFAIL(qPrintable(QStringLiteral("%1 is at %2,%3 %4×%5 twips").arg(QLatin1String(p.name))
                                 .arg(twips.x()).arg(twips.y()).arg(twips.width()).arg(twips.height())));
    }
    // Number labels read 1 to 10 across the columns; row labels are blue
    // and right-aligned.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(find<QLabel>(m_window, QLatin1String(numberLabels[i]))->text(), QString::number(i + 1));
    for (const char *name : {"Label1", "Label14", "Label16", "Label2", "Label18", "Label19"}) {
        auto *l = find<QLabel>(m_window, QLatin1String(name));
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(l->alignment() & Qt::AlignRight);
    }
    QCOMPARE(combo("Combo4")->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(combo("Combo4")->font().pointSize(), 12);
    QCOMPARE(combo("Combo1")->toolTip(), QStringLiteral("Число зубьев ведущей звезды"));
    QCOMPARE(edit("Text3")->toolTip(), QStringLiteral("Длина окружности колеса, мм"));
    // The bike fills its 32 × 32 box, drawn for the screen's pixel ratio:
    // the 40- and 48-pixel drawings at 125 % and 150 %, the 64 on a doubled
    // screen, not the 32 blown up.
    const QPixmap bike = find<QLabel>(m_window, QStringLiteral("Image1"))->pixmap();
    QCOMPARE(bike.deviceIndependentSize(), QSizeF(32, 32));
    QCOMPARE(bike.devicePixelRatio(), m_window->devicePixelRatioF());
    const std::map<qreal, const char *const *> drawings{{1.0, dorvask_32}, {1.25, dorvask_40}, {1.5, dorvask_48}, {2.0, dorvask_64}};
    const auto drawing = drawings.find(m_window->devicePixelRatioF());
    QVERIFY2(drawing != drawings.end(), "a bike drawn for every ratio that the suite runs at");
    QImage expected = QImage(drawing->second).convertToFormat(QImage::Format_ARGB32);
    expected.setDevicePixelRatio(drawing->first);
    QCOMPARE(bike.toImage().convertToFormat(QImage::Format_ARGB32), expected);
}

void TestMainWindow::windowIsFixedWithoutMinimizeOrMaximize()
{
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(m_window->centralWidget()->size(), QSize(472, 359));
    QVERIFY(!m_window->windowIcon().isNull());

    QStringList menus;
    for (QAction *a : m_window->menuBar()->actions())
        menus << a->menu()->objectName() + u':' + a->text() + u'/' + a->menu()->actions().at(0)->objectName()
                     + u':' + a->menu()->actions().at(0)->text();
    QCOMPARE(menus, QStringList({"mnuFile:Файл/mnuExit:Выход", "mnuRash:Расчёты/mnuST:Скорость/время",
                                 "mnuHelp:Помощь/mnuAbout:О программе"}));
}

void TestMainWindow::everyTextFitsItsControl_data()
{
    QTest::addColumn<bool>("speedGiven");
    QTest::newRow("cadence given") << false;
    QTest::newRow("speed given") << true;
}

void TestMainWindow::everyTextFitsItsControl()
{
    // In the style and font of this run: every caption whole, every entry
    // of every list and every number in its cell, in either mode.
    QFETCH(bool, speedGiven);
    if (speedGiven)
        clickOption(option(2));
    const QStringList tooLong = textsThatDoNotFit(m_window);
    QVERIFY2(tooLong.isEmpty(), qPrintable(QApplication::style()->name() + QStringLiteral(": ") + tooLong.join(QStringLiteral("; "))));
}

void TestMainWindow::runsOnTheQtItWasBuiltWith()
{
    qInfo("Qt %s, style %s", qVersion(), qPrintable(QApplication::style()->name()));
    QCOMPARE(QString::fromLatin1(qVersion()), QStringLiteral(DORVASK_BUILT_WITH_QT));
    // A run in a named style (-style, on Windows) is tried in that style.
    const QString expectedStyle = qEnvironmentVariable("DORVASK_EXPECT_STYLE");
    if (!expectedStyle.isEmpty())
        QCOMPARE(QApplication::style()->name(), expectedStyle);
}

void TestMainWindow::tabOrder_data()
{
    QTest::addColumn<bool>("customWheel");
    QTest::newRow("a wheel size") << false;
    QTest::newRow("the typed circumference") << true;
}

void TestMainWindow::tabOrder()
{
    // State: a wheel size, or the custom wheel, whose circumference field
    // then is a stop of its own. Action: Tab round the window and back.
    QFETCH(bool, customWheel);
    if (customWheel)
        QVERIFY(useCustomWheel());
    combo("Combo4")->setFocus();
    const QStringList forward = tabStops(QStringLiteral("Option1"), customWheel);
    QCOMPARE(focusWalk(forward.size(), Qt::Key_Tab), forward);
    QCOMPARE(focusWalk(forward.size(), Qt::Key_Backtab), reversed(forward));
}

void TestMainWindow::modeGroupIsOneTabStopAtItsSelectedButton_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("selected");
    QTest::newRow("at start-up") << "" << "Option1";
    QTest::newRow("speed chosen with the mouse") << "mouse 2" << "Option2";
    QTest::newRow("speed chosen with the arrow key") << "arrow 2" << "Option2";
    QTest::newRow("speed chosen with Space") << "space 2" << "Option2";
    QTest::newRow("cadence again with the mouse") << "mouse 2,mouse 1" << "Option1";
    QTest::newRow("cadence again with the arrow key") << "arrow 2,arrow 1" << "Option1";
    QTest::newRow("cadence again with Space") << "space 2,space 1" << "Option1";
    // A press on the other button that is dragged away before release
    // gives it the focus but not the choice.
    QTest::newRow("press dragged off the other button") << "press 2" << "Option1";
}

void TestMainWindow::modeGroupIsOneTabStopAtItsSelectedButton()
{
    QFETCH(QString, change);
    QFETCH(QString, selected);

    // State: start-up, or a mode changed by one of the ways a person has.
    for (const QString &step : change.split(u',', Qt::SkipEmptyParts)) {
        const QString how = step.section(u' ', 0, 0);
        QRadioButton *target = option(step.section(u' ', 1).toInt());
        QRadioButton *other = option(target == option(1) ? 2 : 1);
        if (how == u"mouse") {
            clickOption(target);
        } else if (how == u"arrow") {
            other->setFocus(Qt::TabFocusReason);
            QTest::keyClick(other, target == option(2) ? Qt::Key_Down : Qt::Key_Up);
        } else if (how == u"space") {
            target->setFocus(Qt::MouseFocusReason);  // as a press would, before its release
            QTest::keyClick(target, Qt::Key_Space);
        } else if (how == u"press") {
            QTest::mousePress(target, Qt::LeftButton, {}, QPoint(2, target->height() / 2));
            QTest::mouseMove(target, QPoint(-50, -50));
            QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(-50, -50));
            QCOMPARE(QApplication::focusWidget(), target);
        }
    }
    QVERIFY(option(selected == u"Option1" ? 1 : 2)->isChecked());

    // Action: walk the whole window both ways from the given value.
    // Expected: the group is one stop, at the selected button.
    combo("Combo4")->setFocus();
    const QStringList forward = tabStops(selected, false);
    QCOMPARE(focusWalk(forward.size(), Qt::Key_Backtab), reversed(forward));
    QCOMPARE(focusWalk(forward.size(), Qt::Key_Tab), forward);
    QCOMPARE(focusWalk(forward.size(), Qt::Key_Backtab), reversed(forward));
}

void TestMainWindow::onlyThreeFieldsTakeTyping()
{
    QVERIFY(combo("Combo1")->isEditable());
    QVERIFY(combo("Combo4")->isEditable());
    QVERIFY(!combo("Combo2")->isEditable());
    for (int i = 0; i < 10; ++i) {
        QVERIFY(!find<QComboBox>(m_window, member("Combo6", i))->isEditable());
        QVERIFY(!find<QLineEdit>(m_window, member("Text1", i))->isEnabled());
        QVERIFY(!find<QLineEdit>(m_window, member("Text2", i))->isEnabled());
    }
}

void TestMainWindow::secondShowDoesNotLoadAgain()
{
    // State: a chainring picked, the speed mode chosen and a speed typed.
    QVERIFY(pick(combo("Combo1"), 9));
    clickOption(option(2));
    selectAllAndType(combo("Combo4"), QStringLiteral("22"));
    const QStringList table = cells(m_window, "Text1") + cells(m_window, "Text2");

    // Action: the window is hidden and shown again.
    m_window->hide();
    QVERIFY(showActive(m_window));

    // Expected: nothing was set up again: no list doubled, no value reset.
    QCOMPARE(combo("Combo1")->count(), 15);
    QCOMPARE(combo("Combo2")->count(), 5);
    QCOMPARE(combo("Combo4")->count(), 5);
    QCOMPARE(find<QComboBox>(m_window, member("Combo6", 9))->count(), 26);
    QCOMPARE(combo("Combo1")->currentText(), QStringLiteral("44"));
    QCOMPARE(combo("Combo4")->currentText(), QStringLiteral("22"));
    QVERIFY(option(2)->isChecked());
    QCOMPARE(cells(m_window, "Text1") + cells(m_window, "Text2"), table);
}

void TestMainWindow::whatTheDesktopReads()
{
    // The name and version that the desktop and the About box show, and the
    // desktop file name, which is the Wayland app id: the desktop finds the
    // program's entry and icon by it.
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Dorvask"));
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.2"));
    const QString id = QGuiApplication::desktopFileName();
    QCOMPARE(id, QStringLiteral("io.github.dorvask.Dorvask"));
#ifdef DORVASK_BUILT_DESKTOP_FILES
    const QDir built(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(DORVASK_BUILT_DESKTOP_FILES)));
    QFile entry(built.filePath(id + QStringLiteral(".desktop")));
    QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("Icon=") + id));
    QFile metainfo(built.filePath(id + QStringLiteral(".metainfo.xml")));
    QVERIFY2(metainfo.open(QIODevice::ReadOnly), qPrintable(metainfo.fileName()));
    QVERIFY(QString::fromUtf8(metainfo.readAll())
                .contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(id)));
#endif
}

void TestMainWindow::modeSwitchBothWays()
{
    auto *option1 = find<QRadioButton>(m_window, QStringLiteral("Option1"));
    auto *option2 = find<QRadioButton>(m_window, QStringLiteral("Option2"));
    auto *label14 = find<QLabel>(m_window, QStringLiteral("Label14"));
    auto *label18 = find<QLabel>(m_window, QStringLiteral("Label18"));

    // State: default table. Action: choose speed given.
    clickOption(option2);
    QVERIFY(option2->isChecked() && !option1->isChecked());
    QCOMPARE(items(combo("Combo4")), QStringList({"10", "16", "25", "30", "45"}));
    QCOMPARE(combo("Combo4")->currentText(), QStringLiteral("30"));
    QCOMPARE(label14->text(), QStringLiteral("Каденс, об/мин"));
    QCOMPARE(label18->text(), QStringLiteral("Каденс, об/мин"));
    QCOMPARE(cells(m_window, "Text1"), localisedRow(DefaultCadence));

    // State: a typed speed. Action: back to cadence given. Expected: the
    // cadence presets and 90, whatever the field held.
    selectAllAndType(combo("Combo4"), QStringLiteral("22"));
    QCOMPARE(combo("Combo4")->currentText(), QStringLiteral("22"));
    clickOption(option1);
    QCOMPARE(items(combo("Combo4")), QStringList({"50", "70", "90", "120", "140"}));
    QCOMPARE(combo("Combo4")->currentText(), QStringLiteral("90"));
    QCOMPARE(label14->text(), QStringLiteral("Скорость, км/ч"));
    QCOMPARE(label18->text(), QStringLiteral("Скорость, км/ч"));
    QCOMPARE(cells(m_window, "Text1"), localisedRow(DefaultSpeed));
    QCOMPARE(cells(m_window, "Text2"), localisedRow(DefaultDevelopment));
}

void TestMainWindow::wheelPicks_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("circumference");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("development");  // column 1: 39/21 teeth
    QTest::newRow("20-inch bmx") << 0 << "1491" << false << "2.77";
    QTest::newRow("24-inch") << 1 << "1900" << false << "3.53";
    QTest::newRow("26-inch mtb") << 2 << "2050" << false << "3.81";
    QTest::newRow("28-inch road") << 3 << "2155" << false << "4.00";
    QTest::newRow("typed circumference") << 4 << "2155" << true << "4.00";
}

void TestMainWindow::wheelPicks()
{
    QFETCH(int, entry);
    QFETCH(QString, circumference);
    QFETCH(bool, editable);
    QFETCH(QString, development);

    QVERIFY(pick(combo("Combo2"), 1));  // start from another wheel, so that every pick changes the table
    QVERIFY(pick(combo("Combo2"), entry));
    QCOMPARE(edit("Text3")->text(), circumference);
    QCOMPARE(edit("Text3")->isEnabled(), editable);
    QCOMPARE(cells(m_window, "Text2").at(0), localised(development));
}

void TestMainWindow::typedCircumferenceIsLostOnAnotherWheel()
{
    QVERIFY(useCustomWheel());
    selectAllAndType(edit("Text3"), QStringLiteral("2100"));
    QCOMPARE(cells(m_window, "Text2").at(0), localised(QStringLiteral("3.90")));

    QVERIFY(pick(combo("Combo2"), 2));
    QCOMPARE(edit("Text3")->text(), QStringLiteral("2050"));
    QVERIFY(!edit("Text3")->isEnabled());
    QVERIFY(useCustomWheel());
    QCOMPARE(edit("Text3")->text(), QStringLiteral("2155"));
    QVERIFY(edit("Text3")->isEnabled());
    QCOMPARE(cells(m_window, "Text2").at(0), localised(QStringLiteral("4.00")));

    selectAllAndType(edit("Text3"), QStringLiteral("2100"));
    QVERIFY(pick(combo("Combo2"), 0));
    QCOMPARE(edit("Text3")->text(), QStringLiteral("1491"));
    QVERIFY(!edit("Text3")->isEnabled());
}

void TestMainWindow::picksRecalculate()
{
    // 44 teeth from the chainring list: 44/21 on 2155 mm.
    QVERIFY(pick(combo("Combo1"), 9));
    QCOMPARE(combo("Combo1")->currentText(), QStringLiteral("44"));
    QCOMPARE(cells(m_window, "Text2").at(0), localised(QStringLiteral("4.52")));

    // A sprocket of column 8 recomputes every column. State: the chainring
    // field holds a rejected 0 that stays (caret at the start) while the
    // table still shows 10 teeth. Action: pick a sprocket in column 8.
    // Expected: all ten columns now computed with the ratio 0.
    QVERIFY(leaveZeroIn(combo("Combo1")));
    QCOMPARE(cells(m_window, "Text2").at(0), localised(QStringLiteral("1.03")));
    QVERIFY(pick(find<QComboBox>(m_window, member("Combo6", 7)), 25));  // 36 teeth
    QCOMPARE(cells(m_window, "Text2"), localisedRow("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
    QCOMPARE(cells(m_window, "Text1"), localisedRow("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
    selectAllAndType(combo("Combo1"), QStringLiteral("39"));

    // Picking in the given-value list.
    QVERIFY(pick(combo("Combo4"), 4));
    QCOMPARE(cells(m_window, "Text1").at(0), localised(QStringLiteral("33.60")));
}

void TestMainWindow::repickingTheShownEntryRecalculates_data()
{
    QTest::addColumn<QString>("stale");      // the field left holding a 0 the table did not use
    QTest::addColumn<QString>("list");       // the list whose shown entry is picked again
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("development");
    QTest::addColumn<QString>("result");
    QTest::newRow("chainring 39 picked again, cadence 0") << "Combo4" << "Combo1" << 6 << DefaultDevelopment << AllZero;
    QTest::newRow("sprocket 21 picked again, cadence 0") << "Combo4" << "Combo6(0)" << 10 << DefaultDevelopment << AllZero;
    QTest::newRow("cadence 90 picked again, chainring 0") << "Combo1" << "Combo4" << 2 << AllZero << AllZero;
}

void TestMainWindow::repickingTheShownEntryRecalculates()
{
    QFETCH(QString, stale);
    QFETCH(QString, list);
    QFETCH(int, entry);
    QFETCH(QString, development);
    QFETCH(QString, result);

    // State: a field holds a rejected 0 that stays, the table the values
    // for 10. Action: pick the entry another list already shows.
    // Expected: the table follows what the window shows.
    QVERIFY(leaveZeroIn(combo(stale.toLatin1().constData())));
    QComboBox *picked = find<QComboBox>(m_window, list);
    QCOMPARE(picked->currentIndex(), entry);
    QVERIFY(pick(picked, entry));
    QCOMPARE(cells(m_window, "Text2"), localisedRow(development.toLatin1().constData()));
    QCOMPARE(cells(m_window, "Text1"), localisedRow(result.toLatin1().constData()));
}

void TestMainWindow::typedEntries_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("development");  // column 1 afterwards

    QTest::newRow("letter behind 39") << "Combo1" << "39" << "a" << "39" << "4.00";
    QTest::newRow("third digit behind 39") << "Combo1" << "39" << "1" << "39" << "4.00";
    QTest::newRow("chainring 44 typed") << "Combo1" << "4" << "4" << "44" << "4.52";
    QTest::newRow("fourth digit behind 140") << "Combo4" << "140" << "5" << "140" << "4.00";
    QTest::newRow("fifth digit behind 2155") << "Text3" << "2155" << "7" << "2155" << "4.00";
    QTest::newRow("circumference 2100") << "Text3" << "210" << "0" << "2100" << "3.90";
    QTest::newRow("decimal past the chainring's limit") << "Combo1" << "" << "5.5" << "5." << "0.51";
}

void TestMainWindow::typedEntries()
{
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, development);

    TypedField f;
    QVERIFY(typedField(field, f));
    const auto [target, line] = f;
    selectAllAndType(target, localised(start));
    typeText(target, localised(typed));
    QCOMPARE(line->text(), localised(expected));
    QCOMPARE(line->cursorPosition(), line->text().size());
    QCOMPARE(cells(m_window, "Text2").at(0), localised(development));
}

void TestMainWindow::decimalsTypedKeyByKey_data()
{
    // '.' is the locale's separator, ',' the other one. After each key:
    // the field's text and the first column's result (speed or cadence;
    // development 4.00 m) or development (the circumference and chainring).
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("speedGiven");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("speed 5.5") << "Combo4" << true << "5.5" << QStringList{"5", "5.", "5.5"}
                               << QStringList{"20.83", "20.83", "22.92"};
    QTest::newRow("cadence 12.5 past the limit") << "Combo4" << false << "12.5" << QStringList{"1", "12", "12.", "12."}
                                                 << QStringList{"0.24", "2.88", "2.88", "2.88"};
    QTest::newRow("cadence with the other separator") << "Combo4" << false << "5,5" << QStringList{"5", "5", "55"}
                                                      << QStringList{"1.20", "1.20", "13.20"};
    QTest::newRow("circumference 2155 and a separator") << "Text3" << false << "2155." << QStringList{"2", "21", "215", "2155", "2155"}
                                                        << QStringList{"0.00", "0.04", "0.40", "4.00", "4.00"};
    QTest::newRow("circumference 21.5") << "Text3" << false << "21.5" << QStringList{"2", "21", "21.", "21.5"}
                                        << QStringList{"0.00", "0.04", "0.04", "0.04"};
    QTest::newRow("chainring 3.") << "Combo1" << false << "3." << QStringList{"3", "3."} << QStringList{"0.31", "0.31"};
}

void TestMainWindow::decimalsTypedKeyByKey()
{
    QFETCH(QString, field);
    QFETCH(bool, speedGiven);
    QFETCH(QString, keys);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shown);

    if (speedGiven)
        clickOption(option(2));
    TypedField f;
    QVERIFY(typedField(field, f));
    const auto [target, line] = f;
    selectAll(target);
    const char *column = field == u"Combo4" ? "Text1" : "Text2";
    const QString typed = localised(keys);
    for (qsizetype k = 0; k < typed.size(); ++k) {
        typeText(target, typed.mid(k, 1));
        QCOMPARE(line->text(), localised(texts.at(k)));
        QCOMPARE(cells(m_window, column).at(0), localised(shown.at(k)));
    }
}

void TestMainWindow::caretBetweenDigitsOfTen()
{
    // State: 10 teeth typed. Action: Backspace with the caret between the
    // digits. Expected: the rejected 0 stays, and so does the table for 10.
    QComboBox *chainring = combo("Combo1");
    selectAllAndType(chainring, QStringLiteral("10"));
    const QStringList forTen = cells(m_window, "Text2");
    QCOMPARE(forTen.at(0), localised(QStringLiteral("1.03")));
    QVERIFY(leaveZeroIn(chainring));
    QCOMPARE(cells(m_window, "Text2"), forTen);
}

void TestMainWindow::deletingCircumferenceDigitByDigit()
{
    QVERIFY(useCustomWheel());
    QLineEdit *circumference = edit("Text3");
    circumference->setFocus();
    circumference->end(false);
    const char *expected[] = {"0.40", "0.04", "0.00"};  // 215, 21 and 2 mm on 39/21
    for (const char *development : expected) {
        QTest::keyClick(circumference, Qt::Key_Backspace);
        QCOMPARE(cells(m_window, "Text2").at(0), localised(QString::fromLatin1(development)));
    }
    QTest::keyClick(circumference, Qt::Key_Backspace);
    QCOMPARE(circumference->text(), QString());
    QCOMPARE(cells(m_window, "Text2").at(0), localised(QStringLiteral("0.00")));
    QCOMPARE(cells(m_window, "Text2").at(9), localised(QStringLiteral("0.01")));  // still 2 mm on 39/11
}

void TestMainWindow::typedTextIsNotCompletedAndReturnAddsNothing()
{
    QComboBox *given = combo("Combo4");
    selectAllAndType(given, QStringLiteral("1"));
    QCOMPARE(given->currentText(), QStringLiteral("1"));  // not completed to 120
    QTest::keyClicks(given, QStringLiteral("3"));
    QTest::keyClick(given, Qt::Key_Return);
    QCOMPARE(given->count(), 5);
    QCOMPARE(given->currentText(), QStringLiteral("13"));
    QCOMPARE(cells(m_window, "Text1").at(0), localised(QStringLiteral("3.12")));
}

void TestMainWindow::leftOrRightGoesToTheSelectionsEnd()
{
    // State: the chainring's 39 selected. Action: Left, and again Right.
    // Expected: the caret at the start, then at the end, nothing selected,
    // as a desktop's own fields and a browser's do it.
    for (QWidget *field : std::initializer_list<QWidget *>{combo("Combo1"), combo("Combo4")}) {
        QLineEdit *line = static_cast<QComboBox *>(field)->lineEdit();
        selectAll(field);
        QTest::keyClick(field, Qt::Key_Left);
        QCOMPARE(line->cursorPosition(), 0);
        QVERIFY(!line->hasSelectedText());
        selectAll(field);
        QTest::keyClick(field, Qt::Key_Right);
        QCOMPARE(line->cursorPosition(), line->text().size());
        QVERIFY(!line->hasSelectedText());
    }
}

void TestMainWindow::aTypedEntryIsNoPick()
{
    // State: 90 shown in the given value's list, 140 typed over it, one of
    // its entries. Action: Tab away and back, and Down. Expected: the
    // entry after 90, which the list still shows as its own; Qt's list
    // would pick 140 on leaving the field, and find nothing after it.
    QComboBox *given = combo("Combo4");
    selectAllAndType(given, QStringLiteral("140"));
    QTest::keyClick(given, Qt::Key_Tab);
    QTRY_VERIFY(QApplication::focusWidget() != given);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), given);
    QCOMPARE(given->lineEdit()->text(), QStringLiteral("140"));
    QTest::keyClick(given, Qt::Key_Down);
    QCOMPARE(given->currentText(), QStringLiteral("120"));
}

void TestMainWindow::pastes_data()
{
    // What the field holds before (empty, after the table was computed from
    // a 5 typed there; or a text with the caret in it), what is pasted, and
    // what the field holds afterwards. The table then either stays as it
    // was, or shows a new first column: the development, or for the given
    // value the result.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<bool>("tableUnchanged");
    QTest::addColumn<QString>("shown");

    for (const char *field : {"Combo1", "Combo4", "Text3"}) {
        QTest::addRow("%s: 0", field) << field << "" << 0 << "0" << "" << 0 << true << "";
        QTest::addRow("%s: -5", field) << field << "" << 0 << "-5" << "" << 0 << true << "";
        QTest::addRow("%s: three letters", field) << field << "" << 0 << "abc" << "" << 0 << true << "";
    }
    QTest::newRow("a decimal into the given value") << "Combo4" << "" << 0 << "5.5" << "5.5" << 3 << false << "1.32";
    // The longest pastes a field takes.
    const int n = 32767;
    QTest::newRow("letters into the chainring") << "Combo1" << "" << 0 << QString(n, u'x') << "" << 0 << true << "";
    QTest::newRow("minus and digits into the given value") << "Combo4" << "" << 0 << (u'-' + QString(n - 1, u'7'))
                                                           << "" << 0 << true << "";
    QTest::newRow("letters between the digits of 39") << "Combo1" << "39" << 1 << QString(n - 2, u'x') << "39" << 1
                                                       << true << "";
    QTest::newRow("digits into the chainring") << "Combo1" << "" << 0 << QString(n, u'9') << "99" << 2 << false << "10.16";
    QTest::newRow("digits into the circumference") << "Text3" << "" << 0 << QString(n, u'1') << "1111" << 4
                                                   << false << "2.06";
}

void TestMainWindow::pastes()
{
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    QFETCH(bool, tableUnchanged);
    QFETCH(QString, shown);

    TypedField f;
    QVERIFY(typedField(field, f));
    const auto [target, line] = f;
    if (start.isEmpty()) {
        selectAllAndType(target, QStringLiteral("5"));
        QTest::keyClick(target, Qt::Key_Backspace);
    } else {
        selectAllAndType(target, start);
        line->setCursorPosition(caret);
    }
    QCOMPARE(line->text(), start);
    const QStringList before = cells(m_window, "Text1") + cells(m_window, "Text2");

    paste(target, localised(pasted));

    QCOMPARE(line->text(), localised(expected));
    QCOMPARE(line->cursorPosition(), expectedCaret);
    if (tableUnchanged)
        QCOMPARE(cells(m_window, "Text1") + cells(m_window, "Text2"), before);
    else
        QCOMPARE(cells(m_window, field == u"Combo4" ? "Text1" : "Text2").at(0), localised(shown));
}

void TestMainWindow::textDroppedOnAnotherFieldLeavesTheFocusedOneAlone()
{
    // State: typing in the given value. Action: letters dropped onto the
    // chainring field, which does not have the focus. Expected: they are
    // eaten back there; the given value keeps every digit.
    QComboBox *given = combo("Combo4");
    selectAllAndType(given, QStringLiteral("95"));
    QLineEdit *chainring = combo("Combo1")->lineEdit();
    QVERIFY(!chainring->hasFocus());

    QSignalSpy changes(combo("Combo1"), &QComboBox::editTextChanged);
    QMimeData data;
    data.setText(QStringLiteral("xyz"));
    const QPointF end(chainring->width() - 2, chainring->height() / 2);
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chainring, &enter);
    QDragMoveEvent move(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chainring, &move);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chainring, &drop);

    QVERIFY(!changes.isEmpty());
    QStringList texts;
    for (const QList<QVariant> &c : changes)
        texts << c.first().toString();
    QVERIFY(texts.contains(QStringLiteral("39xyz")));  // the drop did land
    QCOMPARE(chainring->text(), QStringLiteral("39"));
    QCOMPARE(given->currentText(), QStringLiteral("95"));
    QCOMPARE(cells(m_window, "Text1").at(0), localised(QStringLiteral("22.80")));  // 95 rev/min on 4.00 m
}

DORVASK_WINDOW_TEST_MAIN(TestMainWindow)

#include "tst_main_window.moc"
