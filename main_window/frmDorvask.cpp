// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDorvask.h"

#include "application.h"
#include "field_text.h"
#include "frmST.h"
#include "twips.h"

#include <QAction>
#include <QComboBox>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

using namespace dorvask;

frmDorvask::frmDorvask(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint),
      m_model(localeSeparator())
{
    setObjectName(QStringLiteral("frmDorvask"));
    setWindowTitle(fromText(Model::Caption()));
    const QIcon bike = BikeIcon();
    setWindowIcon(bike);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twipsSize(Model::ClientSize));
    setCentralWidget(client);
    // The window as it is before it loads: placeholders and all.
    m_view = std::make_unique<ControlView>(m_model.controls(), Model::Layout(), Model::FocusOrder(), client, bike);
    m_view->widget(Model::Combo4)->setFont(GivenValueFont());
    createMenus();
    m_view->connectHandlers({
        [this](int id, TextView text, int cursor, int anchor) { return m_model.TextChanged(id, text, cursor, anchor); },
        [this](int id, int index) { m_model.Picked(id, index); },
        [this](int id) { m_model.Clicked(id); },
    });
    // The client area is fixed; the menu bar sits above it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_view->widget(Model::Combo4)->setFocus();
}

void frmDorvask::createMenus()
{
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menuBar()->setAccessibleName(fromText(Model::MenuBarName()));
    for (const Model::Menu &m : Model::Menus()) {
        QMenu *menu = menuBar()->addMenu(fromText(m.caption));
        menu->setObjectName(QLatin1String(m.name));
        // The open menu is a window of its own, heard by its title.
        menu->setAccessibleName(menu->title());
        QAction *command = menu->addAction(fromText(m.commandCaption));
        command->setObjectName(QLatin1String(m.commandName));
        switch (m.action) {
        case CommandAction::EndProgram:
            connect(command, &QAction::triggered, this, &frmDorvask::mnuExit_Click);
            break;
        case CommandAction::OpenWindow:
            connect(command, &QAction::triggered, this, &frmDorvask::mnuST_Click);
            break;
        case CommandAction::ShowAbout:
            connect(command, &QAction::triggered, this, &frmDorvask::mnuAbout_Click);
            break;
        }
    }
}

void frmDorvask::showEvent(QShowEvent *event)
{
    // The window loads on its first show, before anything is drawn, so that
    // the first picture already holds the whole table.
    if (!m_loaded) {
        m_loaded = true;
        m_model.Form_Load();
        m_view->show();
    }
    QMainWindow::showEvent(event);
}

void frmDorvask::mnuExit_Click()
{
    // Ends the program at once, as a process exit: no window is closed and
    // nothing of the program runs afterwards. There is no data to save.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

void frmDorvask::mnuST_Click()
{
    frmST::showModal(this);
}

void frmDorvask::mnuAbout_Click()
{
    QMessageBox box(QMessageBox::Information, fromText(Model::AboutTitle()), fromText(Model::AboutMessage()),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("aboutBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
