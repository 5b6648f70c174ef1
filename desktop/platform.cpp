// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <QWidget>

#ifdef Q_OS_WIN
#include <QFontDatabase>
#include <QGuiApplication>
#include <windows.h>
#else
#include <QGuiApplication>
#include <QLocale>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace dorvask {

#ifdef Q_OS_WIN

std::optional<int> ChooseDisplay(int, char **)
{
    return std::nullopt;
}

void AttachToConsole()
{
    // Output that is redirected already goes where it was sent.
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN)
        return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
        SetConsoleOutputCP(CP_UTF8);
    }
}

void LoadCarriedFonts()
{
    for (const char *face : {":/fonts/PTN57F.ttf", ":/fonts/PTS55F.ttf"})
        QFontDatabase::addApplicationFont(QLatin1String(face));
}

void ShowNoCaption(QWidget *window)
{
    // Only Qt's own Windows platform makes the window's id a window of
    // Windows. Under another (offscreen, VNC) it is a number of Qt's, which
    // may name a window of another program: its text is not ours to set,
    // and a program that does not answer would hold this one for ever.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    DWORD process = 0;
    if (GetWindowThreadProcessId(hwnd, &process) == 0 || process != GetCurrentProcessId())
        return;
    SetWindowTextW(hwnd, L"");
}

#else

namespace {

bool hasArgument(int argc, char **argv, const char *option)
{
    // Qt takes its options with one dash or two.
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (std::strcmp(arg, option) == 0)
            return true;
    }
    return false;
}

bool isSet(const char *variable)
{
    const char *value = std::getenv(variable);
    return value && *value;
}

}  // namespace

std::optional<int> ChooseDisplay(int argc, char **argv)
{
    if (isSet("QT_QPA_PLATFORM") || hasArgument(argc, argv, "-platform"))
        return std::nullopt;  // the user's choice
    if (isSet("DISPLAY") || hasArgument(argc, argv, "-display")) {
        // XWayland on a Wayland desktop, Wayland only where X fails.
        setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
        return std::nullopt;
    }
    if (isSet("WAYLAND_DISPLAY"))
        return std::nullopt;  // Qt picks Wayland by itself
    const bool russian = QLocale::system().uiLanguages().value(0).startsWith(u"ru");
    std::fputs(russian ? "dorvask: нет дисплея, чтобы показать окно: задайте DISPLAY или WAYLAND_DISPLAY.\n"
                       : "dorvask: no display to show the window on: set DISPLAY or WAYLAND_DISPLAY.\n",
               stderr);
    return 1;
}

void AttachToConsole() {}

void LoadCarriedFonts() {}

void ShowNoCaption(QWidget *window)
{
    // (The offscreen platform answers for X too, with no connection.)
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != u"xcb" || !x11 || !x11->connection())
        return;  // not an X display
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto atom = [connection](const char *name) {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    // What a window manager of today reads (EWMH), and what an older one does.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(connection);
}

#endif

void SetListName(QComboBox *list, const QString &name)
{
    list->setAccessibleName(name);
    // The typed field inside an editable list is what holds the focus, and
    // a Windows screen reader speaks the focused element alone: it carries
    // the list's name too.
    if (QLineEdit *field = list->lineEdit())
        field->setAccessibleName(name);
#ifndef Q_OS_WIN
    // Qt's AT-SPI bridge reports a list's current entry as its name; Orca
    // speaks the description after it.
    list->setAccessibleDescription(name);
#endif
}

}  // namespace dorvask
