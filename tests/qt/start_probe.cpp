// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A child process for the Windows tests: the program's start on the
// machine's own platform, the main window shown for two seconds, and
// everything Qt says meanwhile written into a file, after one line that
// names the style Qt took. Under Wine a program's own output reaches no one,
// so the file is how the test hears it.
// Usage: start_probe LOG_FILE

#include "application.h"
#include "frmDorvask.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QTimer>

namespace {

QFile *g_log = nullptr;

void record(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    const QString line = QLatin1String(context.category ? context.category : "default") + QStringLiteral(": ")
                         + message + u'\n';
    g_log->write(line.toUtf8());
    g_log->flush();
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    QFile log(QString::fromLocal8Bit(argv[1]));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    g_log = &log;
    qInstallMessageHandler(record);

    QApplication app(argc, argv);
    dorvask::SetUpApplication(app);
    frmDorvask window;
    window.show();
    log.write("style: " + QApplication::style()->name().toUtf8() + '\n');
    QTimer::singleShot(2000, &app, &QApplication::quit);
    return app.exec();
}
