// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmST.h"

#include "field_text.h"
#include "platform.h"
#include "twips.h"

#include <QAccessibleWidget>
#include <QEventLoop>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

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
    using Model = AverageWindow;
    setObjectName(QStringLiteral("frmST"));
    // No caption on screen; a screen reader, which would otherwise fall
    // back to the application's Latin name, hears it by the command that
    // opens it.
    setWindowTitle(fromText(Model::Caption()));
    setAccessibleName(fromText(Model::AccessibleName()));
    // No icon: an empty one of its own, or it would show its parent's bike.
    setWindowIcon(QIcon());
    setFixedSize(twipsRect(0, 0, 2880, 1815).size());

    // Where each control lies, in twips, in the model's order (tab order,
    // each label before its field).
    struct Placement {
        int left, top, width, height;
    };
    constexpr Placement placements[Model::ControlCount] = {
        {240, 240, 1215, 255},  {1680, 240, 1095, 285},  // distance
        {240, 840, 1215, 255},  {1680, 840, 375, 285},   // time: hours
        {1800, 600, 255, 255},  {2040, 840, 375, 285},   // minutes
        {2160, 600, 255, 255},  {2400, 840, 375, 285},   // seconds
        {2520, 600, 255, 255},
        {240, 1320, 1215, 375}, {1680, 1320, 1095, 285},  // average speed
    };
    for (int id = 0; id < Model::ControlCount; ++id) {
        const Control &c = m_model.control(id);
        QWidget *w;
        if (c.kind == ControlKind::Label) {
            auto *label = new QLabel(fromText(c.text), this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            w = label;
        } else {
            auto *field = new QLineEdit(this);
            field->setAccessibleName(fromText(c.accessibleName));
            field->setEnabled(c.enabled);
            w = field;
        }
        w->setObjectName(QLatin1String(c.name));
        const Placement &p = placements[id];
        placeInTwips(w, p.left, p.top, p.width, p.height);
        // "Средняя скорость, км/ч" wraps onto a second line in its box, which
        // was drawn for a font with tighter lines than the dialog font: the
        // box grows downwards until both lines show whole.
        if (auto *label = qobject_cast<QLabel *>(w); label && label->heightForWidth(label->width()) > label->height())
            label->resize(label->width(), label->heightForWidth(label->width()));
        m_widgets[static_cast<std::size_t>(id)] = w;
    }
    const std::vector<const char *> order = Model::FocusOrder();
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(findChild<QWidget *>(QLatin1String(order[i])), findChild<QWidget *>(QLatin1String(order[i + 1])));
    findChild<QWidget *>(QLatin1String(order.front()))->setFocus();

    // Text1_Change to Text4_Change: each only recalculates.
    for (int id : {Model::Text1, Model::Text2, Model::Text3, Model::Text4})
        connect(static_cast<QLineEdit *>(m_widgets[static_cast<std::size_t>(id)]), &QLineEdit::textChanged, this,
                [this, id] { changed(id); });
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

void frmST::changed(int id)
{
    auto *edit = static_cast<QLineEdit *>(m_widgets[static_cast<std::size_t>(id)]);
    m_model.TextChanged(id, viewOf(edit->text()));
    // A time field set to "0" would run the calculation again, nested, on
    // the texts that the model holds already: its notification is held back.
    for (int out : {AverageWindow::Text2, AverageWindow::Text3, AverageWindow::Text4, AverageWindow::Text5}) {
        auto *field = static_cast<QLineEdit *>(m_widgets[static_cast<std::size_t>(out)]);
        const QSignalBlocker blocker(field);
        setTextIfChanged(field, m_model.control(out).text);
    }
}
