// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the pictures of the README with the offscreen platform: the main
// window as first shown, the main window with a speed given, the
// speed/time window with a worked example, and the About box.
// Usage: render_screenshots OUTPUT_DIR   (Russian locale, comma decimals)

#include "application.h"
#include "frmDorvask.h"
#include "frmST.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>

namespace {

bool save(QWidget *w, const QDir &dir, const char *name)
{
    const QString file = dir.filePath(QLatin1String(name));
    if (!w->grab().save(file)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "ru_RU.UTF-8");
    QApplication app(argc, argv);
    dorvask::SetUpApplication(app);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_screenshots OUTPUT_DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = dir.exists() || QDir().mkpath(dir.path());

    frmDorvask main;
    main.show();
    ok = ok && save(&main, dir, "main-window.png");

    main.findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
    ok = ok && save(&main, dir, "main-window-speed.png");

    frmST speedTime;
    speedTime.show();
    const char16_t *example[] = {u"42", u"1", u"30", u"0"};  // 42 km in 1:30:00
    for (int n = 1; n <= 4; ++n)
        speedTime.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n))->setText(QString::fromUtf16(example[n - 1]));
    ok = ok && save(&speedTime, dir, "speed-time.png");

    QTimer::singleShot(0, &main, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            ok = ok && save(box, dir, "about.png");
            box->close();
        } else {
            ok = false;
        }
    });
    main.findChild<QAction *>(QStringLiteral("mnuAbout"))->trigger();
    return ok ? 0 : 1;
}
