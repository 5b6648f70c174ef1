// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Dorvask: creates the gear calculator window, which loads its defaults
// before it is first shown, and runs the event loop until it is closed.
// The program takes nothing from its command line; --help and --version are
// answered before anything graphical starts, so they work without a display.

#include "application.h"
#include "dorvask_config.h"
#include "frmDorvask.h"
#include "platform.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstring>

namespace {

bool asked(int argc, char **argv, const char *option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

const char *usage()
{
    // In the language of the user's messages.
    if (QLocale::system().uiLanguages().value(0).startsWith(u"ru"))
        return "Использование: dorvask [ПАРАМЕТРЫ QT]\n"
               "Дорваск — калькулятор передач велосипеда: шаг и скорость или каденс\n"
               "для каждой из десяти задних звёзд, а также средняя скорость.\n"
               "\n"
               "  --help     показать эту справку и выйти\n"
               "  --version  показать версию и выйти\n"
               "\n"
               "Прочие параметры принадлежат Qt (-platform, -style, -display и другие).\n";
    return "Usage: dorvask [QT OPTIONS]\n"
           "Dorvask, a bike gearing calculator: development and speed or cadence\n"
           "for each of ten rear sprockets, and an average speed.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "Other options are Qt's own (-platform, -style, -display and others).\n";
}

}  // namespace

int main(int argc, char *argv[])
{
    const bool help = asked(argc, argv, "--help");
    if (help || asked(argc, argv, "--version")) {
        dorvask::AttachToConsole();
        std::fputs(help ? usage() : DORVASK_TITLE " " DORVASK_VERSION "\n", stdout);
        return 0;
    }
    if (const auto status = dorvask::ChooseDisplay(argc, argv))
        return *status;

    QApplication app(argc, argv);
    dorvask::SetUpApplication(app);
    frmDorvask window;
    window.show();
    return app.exec();
}
