// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The floor of the start-up figures: a window of the same controls as
// Dorvask's main window, built from the same model and layout table by the
// same widget factory, holding the same texts and lists, with the
// program's fonts and colours, but with no logic: no handler is connected,
// and nothing is worked out after it is built.

#include "application.h"
#include "control_view.h"
#include "field_text.h"
#include "gear_window.h"
#include "twips.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

using namespace dorvask;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    // What the window shows when it opens, taken as it is.
    GearWindow shown(u',');
    shown.Form_Load();

    QMainWindow window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                    | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(fromText(GearWindow::Caption()));
    const QIcon bike = BikeIcon();
    window.setWindowIcon(bike);
    auto *client = new QWidget(&window);
    client->setFixedSize(twipsSize(GearWindow::ClientSize));
    window.setCentralWidget(client);
    for (const GearWindow::Menu &m : GearWindow::Menus())
        window.menuBar()->addMenu(fromText(m.caption))->addAction(fromText(m.commandCaption));

    const ControlView view(shown.controls(), GearWindow::Layout(), GearWindow::FocusOrder(), client, bike);
    view.widget(GearWindow::Combo4)->setFont(GivenValueFont());
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return app.exec();
}
