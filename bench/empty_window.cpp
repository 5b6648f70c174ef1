// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The baseline for the start-up figures: an empty fixed-size main window
// of the main window's size, with a menu bar, the least a Qt Widgets
// program of this kind shows.

#include "gear_window.h"
#include "twips.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Файл"))->addAction(QStringLiteral("Выход"));
    auto *client = new QWidget(&window);
    client->setFixedSize(dorvask::twipsSize(dorvask::GearWindow::ClientSize));
    window.setCentralWidget(client);
    window.show();
    return app.exec();
}
