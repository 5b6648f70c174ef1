// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmST.h"

#include "field_text.h"
#include "platform.h"
#include "twips.h"

#include <QAccessibleWidget>
#include <QEventLoop>
#include <QIcon>

using namespace dorvask;

namespace {

// A plain top-level widget is a client area to assistive tools, which do
// not announce one as a window (on Linux it is a "filler"): this one is a
// dialog of the program's, and is told as one.
QAccessibleInterface *accessibleAsDialog(const QString &className, QObject *object)
{
    if (className == QLatin1String(frmST::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

// The factory goes in before the first window is made, even before its
// QWidget part: an assistive tool asks for a window's interface as soon as
// it hears of the window, and keeps the first answer. Hands on the parent.
QWidget *toldAsDialog(QWidget *parent)
{
    static const bool installed = (QAccessible::installFactory(accessibleAsDialog), true);
    Q_UNUSED(installed);
    return parent;
}

}  // namespace

frmST::frmST(QWidget *parent)
    : QWidget(toldAsDialog(parent), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_model(localeSeparator())
{
    setObjectName(QStringLiteral("frmST"));
    // No caption on show; a screen reader, which would otherwise fall
    // back to the application's Latin name, hears it by the command that
    // opens it.
    setWindowTitle(fromText(Model::Caption()));
    setAccessibleName(fromText(Model::AccessibleName()));
    // No icon: an empty one of its own, or it would show its parent's bike.
    setWindowIcon(QIcon());
    setFixedSize(twipsSize(Model::ClientSize));

    m_view = std::make_unique<ControlView>(m_model.controls(), Model::Layout(), Model::FocusOrder(), this, QIcon());
    m_view->connectHandlers({
        [this](int id, TextView text, int cursor, int anchor) { return m_model.TextChanged(id, text, cursor, anchor); },
        {},
        {},
    });
    m_view->widget(ControlIndex(m_model.controls(), Model::FocusOrder().front()))->setFocus();
}

void frmST::showModal(QWidget *parent)
{
    auto *window = new frmST(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec(QEventLoop::DialogExec);
}

void frmST::showEvent(QShowEvent *event)
{
    // The native window exists by now and is not on screen yet.
    ShowNoCaption(this);
    QWidget::showEvent(event);
}
