// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The floor of the start-up figures: a window of the same controls as
// Dorvask's main window, where the design puts them, holding the same
// texts and lists, with the program's fonts and colours, but with no logic:
// no handler is connected, and nothing is worked out after it is built.

#include "application.h"
#include "frmDorvask.h"
#include "field_text.h"
#include "gear_window.h"
#include "twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>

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
    client->setFixedSize(twipsRect(0, 0, 7080, 5385).size());
    window.setCentralWidget(client);
    for (const GearWindow::Menu &m : GearWindow::Menus())
        window.menuBar()->addMenu(fromText(m.caption))->addAction(fromText(m.commandCaption));

    std::vector<QWidget *> widgets(GearWindow::ControlCount);
    for (int id = 0; id < GearWindow::ControlCount; ++id) {
        const Control &c = shown.control(id);
        QWidget *parent = c.parent >= 0 ? widgets[static_cast<std::size_t>(c.parent)] : client;
        QWidget *w = nullptr;
        switch (c.kind) {
        case ControlKind::Group: w = new QGroupBox(fromText(c.text), parent); break;
        case ControlKind::Label: w = new QLabel(fromText(c.text), parent); break;
        case ControlKind::Option: {
            auto *option = new QRadioButton(fromText(c.text), parent);
            option->setChecked(c.checked);
            w = option;
            break;
        }
        case ControlKind::TypedList:
        case ControlKind::List: {
            auto *combo = new QComboBox(parent);
            combo->setEditable(c.kind == ControlKind::TypedList);
            for (const Text &item : c.items)
                combo->addItem(fromText(item));
            combo->setCurrentIndex(c.selected);
            if (combo->isEditable())
                combo->setEditText(fromText(c.text));
            w = combo;
            break;
        }
        case ControlKind::Field:
        case ControlKind::Cell: {
            auto *edit = new QLineEdit(fromText(c.text), parent);
            edit->setEnabled(c.enabled);
            w = edit;
            break;
        }
        case ControlKind::Picture: {
            auto *picture = new QLabel(parent);
            picture->setPixmap(bike.pixmap(QSize(32, 32), window.devicePixelRatioF()));
            w = picture;
            break;
        }
        }
        widgets[static_cast<std::size_t>(id)] = w;
    }
    for (const frmDorvask::Placement &p : frmDorvask::Layout())
        placeInTwips(widgets[static_cast<std::size_t>(p.id)], p.left, p.top, p.width, p.height);
    widgets[GearWindow::Combo4]->setFont(GivenValueFont());
    // The blue of the given value and the row captions, set once.
    const auto blue = [](QWidget *w, QPalette::ColorRole role) {
        QPalette p = w->palette();
        p.setColor(role, QColor(0, 0, 255));
        w->setPalette(p);
    };
    blue(widgets[GearWindow::Combo4], QPalette::Text);
    for (int id : {GearWindow::Label1, GearWindow::Label14, GearWindow::Label16, GearWindow::Label2, GearWindow::Label18,
                   GearWindow::Label19}) {
        static_cast<QLabel *>(widgets[static_cast<std::size_t>(id)])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        blue(widgets[static_cast<std::size_t>(id)], QPalette::WindowText);
    }
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return app.exec();
}
