// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The desktop switches between light and dark while both windows are open,
// the way the desktop itself does it, on a real platform:
//   Windows: the per-user setting that Settings writes
//     (HKCU\...\Themes\Personalize, AppsUseLightTheme and
//     SystemUsesLightTheme), then WM_SETTINGCHANGE "ImmersiveColorSet" to
//     every top-level window;
//   Linux: GTK's theme (Qt's gtk3 platform theme, on X) switched between
//     Adwaita and Adwaita-dark by the XSETTINGS daemon, as a GNOME session
//     switches it; tests/desktop_switch.sh starts the display and
//     xsettingsd and names them in DORVASK_XSETTINGS (config file, pid).
// After each switch, and back, every caption, the given value and the
// results read at the program's floors, and both windows look exactly as
// windows that start on the desktop as it now is; back where it started,
// exactly as at the start. DORVASK_DESKTOP_STAYS_LIGHT=1 says that Qt is
// expected to keep the light palette whatever the setting (the windowsvista
// style): then the switch must change nothing. On Windows,
// DORVASK_DESKTOP_SWITCH=contrast switches Windows' contrast theme "High
// Contrast Black" on and off instead.

#include "application.h"
#include "colours.h"
#include "frmDorvask.h"
#include "frmST.h"
#include "text_readings.h"
#include "window_helpers.h"

#include <QLabel>
#include <QLibraryInfo>
#include <QStyle>
#include <QVersionNumber>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <iterator>
#else
#include <QFile>
#include <csignal>
#include <sys/types.h>
#endif

using namespace testwin;

namespace {

bool isDark(const QPalette &p)
{
    return luminance(p.color(QPalette::Active, QPalette::Window)) < 0.18;
}

#ifdef Q_OS_WIN
// Windows' contrast theme "High Contrast Black", as Settings turns it on: the
// flag, and the system colours of the theme, which Qt's palette is made of.
// (Wine has no SPI_SETHIGHCONTRAST: there only the colours change.)
bool switchHighContrast(bool on, QString *whyNot)
{
    static const int elements[] = {COLOR_WINDOW,    COLOR_WINDOWTEXT,    COLOR_BTNFACE, COLOR_BTNTEXT,
                                   COLOR_GRAYTEXT,  COLOR_HIGHLIGHT,     COLOR_HIGHLIGHTTEXT,
                                   COLOR_HOTLIGHT,  COLOR_3DHILIGHT,     COLOR_3DSHADOW};
    static const COLORREF black[] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0),     RGB(255, 255, 255),
                                     RGB(0x3f, 0xf2, 0x3f), RGB(0x1a, 0xeb, 0xff), RGB(0, 0, 0),
                                     RGB(255, 255, 0),   RGB(255, 255, 255), RGB(255, 255, 255)};
    static COLORREF before[std::size(elements)];
    static bool saved = false;
    if (!saved) {
        for (size_t i = 0; i < std::size(elements); ++i)
            before[i] = GetSysColor(elements[i]);
        saved = true;
    }
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof hc;
    hc.dwFlags = on ? HCF_HIGHCONTRASTON : 0;
    wchar_t scheme[] = L"High Contrast Black";
    hc.lpszDefaultScheme = scheme;
    if (!SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof hc, &hc, SPIF_SENDCHANGE | SPIF_UPDATEINIFILE))
        qInfo("SPI_SETHIGHCONTRAST: error %lu", GetLastError());
    if (!SetSysColors(static_cast<int>(std::size(elements)), elements, on ? black : before)) {
        *whyNot = QStringLiteral("SetSysColors failed (%1)").arg(GetLastError());
        return false;
    }
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0, SMTO_ABORTIFHUNG, 5000, &result);
    return true;
}
#endif

// Switches the desktop as the desktop does; false with a message if it
// cannot be done here.
bool switchDesktop(bool dark, QString *whyNot)
{
#ifdef Q_OS_WIN
    if (qEnvironmentVariable("DORVASK_DESKTOP_SWITCH") == u"contrast")
        return switchHighContrast(dark, whyNot);
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                        nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)
        != ERROR_SUCCESS) {
        *whyNot = QStringLiteral("cannot open the Personalize key");
        return false;
    }
    const DWORD light = dark ? 0 : 1;
    for (const wchar_t *name : {L"AppsUseLightTheme", L"SystemUsesLightTheme"})
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&light), sizeof light);
    RegCloseKey(key);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
                        SMTO_ABORTIFHUNG, 5000, &result);
    return true;
#else
    const QStringList daemon = qEnvironmentVariable("DORVASK_XSETTINGS").split(u',');
    if (daemon.size() != 2) {
        *whyNot = QStringLiteral("no XSETTINGS daemon named in DORVASK_XSETTINGS (tests/desktop_switch.sh)");
        return false;
    }
    QFile config(daemon[0]);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *whyNot = QStringLiteral("cannot write %1").arg(daemon[0]);
        return false;
    }
    config.write(dark ? "Net/ThemeName \"Adwaita-dark\"\n" : "Net/ThemeName \"Adwaita\"\n");
    config.close();
    return ::kill(static_cast<pid_t>(daemon[1].toLongLong()), SIGHUP) == 0;
#endif
}

// Both windows with something in every field, shown side by side.
struct Windows {
    frmDorvask main;
    frmST speedTime;

    [[nodiscard]] bool open()
    {
        if (!showActive(&main) || !showActive(&speedTime))
            return false;
        speedTime.move(main.frameGeometry().topRight() + QPoint(8, 0));
        selectAllAndType(find<QLineEdit>(&speedTime, QStringLiteral("Text1")), QStringLiteral("42"));
        selectAllAndType(find<QLineEdit>(&speedTime, QStringLiteral("Text2")), QStringLiteral("1"));
        return true;
    }

    // What every text of both looks like, its colour and its background's,
    // with the speed/time window the active one, as open() leaves them.
    QStringList looks()
    {
        if (!showActive(&speedTime))
            return {QStringLiteral("the speed/time window did not become active")};
        QStringList out;
        for (QWidget *window : {static_cast<QWidget *>(&main), static_cast<QWidget *>(&speedTime)})
            for (const Reading &r : readTexts(window))
                out << QStringLiteral("%1/%2: %3 on %4")
                           .arg(window->objectName(), r.control, r.text.name(), r.background.name());
        return out;
    }

    // The controls whose text colours the program works out: the blue
    // captions and given value, and the greyed results.
    QList<QWidget *> coloured()
    {
        QList<QWidget *> out;
        for (const char *name : {"Label1", "Label14", "Label16", "Label2", "Label18", "Label19", "Combo4"})
            out << find<QWidget>(&main, QLatin1String(name));
        for (int i = 0; i < dorvask::SprocketCount; ++i)
            for (const char *array : {"Text1", "Text2"})
                out << find<QWidget>(&main, member(array, i));
        out << find<QWidget>(&speedTime, QStringLiteral("Text5"));
        return out;
    }

    // Those colours, against the backgrounds they are worked out for, below
    // their floors: the blue reads at 4.5:1 where it is pure blue and at 7:1
    // where it had to be lightened or darkened; the greyed results at 7:1.
    // And as drawn, measured on the pictures, below 4.5:1.
    QStringList belowTheirFloors()
    {
        QStringList out;
        for (QWidget *w : coloured()) {
            const bool result = qobject_cast<QLineEdit *>(w) != nullptr;
            const QPalette::ColorGroup group = result ? QPalette::Disabled : QPalette::Active;
            const QColor t = w->palette().color(group, qobject_cast<QLabel *>(w) ? QPalette::WindowText : QPalette::Text);
            const QColor b = w->palette().color(group, qobject_cast<QLabel *>(w) ? QPalette::Window : QPalette::Base);
            const double floor = !result && t == QColor(0, 0, 255) ? 4.5 : 7.0;
            if (contrast(t, b) < floor - 0.005)
                out << QStringLiteral("%1: %2 on %3 is %4:1, below %5:1")
                           .arg(w->objectName(), t.name(), b.name())
                           .arg(contrast(t, b), 0, 'f', 2)
                           .arg(floor);
        }
        QList<Reading> drawn;
        for (QWidget *window : {static_cast<QWidget *>(&main), static_cast<QWidget *>(&speedTime)})
            for (const Reading &r : readTexts(window))
                for (QWidget *w : coloured())
                    if (r.control == w->objectName() && r.window == w->window())
                        drawn << r;
        out << below(drawn, 4.5);
        return out;
    }
};

}  // namespace

class TestDesktopSwitch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void followsTheDesktop();
};

void TestDesktopSwitch::initTestCase()
{
    qInfo("Qt %s, platform %s, style %s", qVersion(), qPrintable(QGuiApplication::platformName()),
          qPrintable(QApplication::style()->name()));
#ifndef Q_OS_WIN
    if (QLibraryInfo::version() < QVersionNumber(6, 5))
        QSKIP("Qt before 6.5 does not follow a switch of GTK's theme while it runs: there is no switch to follow");
#endif
    // A caret drawn or not, as it blinks, would tell pictures apart.
    QApplication::setCursorFlashTime(0);
}

void TestDesktopSwitch::followsTheDesktop()
{
    const bool staysLight = qEnvironmentVariableIntValue("DORVASK_DESKTOP_STAYS_LIGHT") == 1;
    const bool startedDark = isDark(QApplication::palette());
    qInfo("started %s", startedDark ? "dark" : "light");

    Windows running;
    QVERIFY(running.open());
    const QStringList atStart = running.looks();
    QStringList failing = running.belowTheirFloors();
    QVERIFY2(failing.isEmpty(), qPrintable(failing.join(QStringLiteral("; "))));
    QVERIFY(showActive(&running.main));
    QVERIFY(savePicture(&running.main, QStringLiteral("desktop_start_%1.png").arg(startedDark ? u"dark" : u"light")));

    // The desktop switches to the other scheme, then back.
    for (const bool dark : {!startedDark, startedDark}) {
        QString whyNot;
        QVERIFY2(switchDesktop(dark, &whyNot), qPrintable(whyNot));
        if (staysLight) {
            QTest::qWait(2000);
            QVERIFY2(!isDark(QApplication::palette()), "the palette turned dark where it stays light");
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(isDark(QApplication::palette()) == dark, 10000);
        }
        QTest::qWait(200);  // what else the switch brings, and the repaint
        qInfo("switched %s: window %s, text %s, greyed %s, blue %s", dark ? "dark" : "light",
              qPrintable(QApplication::palette().color(QPalette::Window).name()),
              qPrintable(QApplication::palette().color(QPalette::Text).name()),
              qPrintable(QApplication::palette().color(QPalette::Disabled, QPalette::Text).name()),
              qPrintable(find<QLabel>(&running.main, QStringLiteral("Label14"))
                             ->palette().color(QPalette::WindowText).name()));
        QVERIFY(showActive(&running.main));
        QVERIFY(savePicture(&running.main, QStringLiteral("desktop_%1_%2.png")
                                               .arg(startedDark ? u"from_dark" : u"from_light",
                                                    dark ? u"dark" : u"light")));

        failing = running.belowTheirFloors();
        QVERIFY2(failing.isEmpty(), qPrintable(failing.join(QStringLiteral("; "))));
        const QStringList switched = running.looks();
        Windows fresh;
        QVERIFY(fresh.open());
        QCOMPARE(switched, fresh.looks());
    }
    QCOMPARE(running.looks(), atStart);
}

int main(int argc, char *argv[])
{
    // The platform of the machine (or the one the caller names): this test
    // is about what the desktop does, which the offscreen platform does not.
    if (testwin::printQt())
        return 0;
    QApplication app(argc, argv);
    dorvask::SetUpApplication(app);
    TestDesktopSwitch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_switch.moc"
