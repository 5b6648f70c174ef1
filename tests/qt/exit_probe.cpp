// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A child process for the exit test: shows the main window, counts close
// events on it, and chooses the exit command. Prints a line for every
// close event and one if anything runs after the command.

#include "application.h"
#include "frmDorvask.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {
class CloseCounter : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            std::puts("close-event");
            std::fflush(stdout);
        }
        return false;
    }
};
}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    dorvask::SetUpApplication(app);
    frmDorvask window;
    CloseCounter counter;
    window.installEventFilter(&counter);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        std::puts("exiting");
        std::fflush(stdout);
        window.findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
        std::puts("ran-after-exit");
    });
    const int code = app.exec();
    std::puts("event-loop-returned");
    return code == 0 ? 3 : code;
}
