// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmST.h"

#include "average.h"
#include "field_text.h"
#include "twips.h"

#include <QAccessibleWidget>
#include <QEventLoop>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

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
      m_separator(localeSeparator())
{
    setObjectName(QStringLiteral("frmST"));
    // No caption on screen; a screen reader, which would otherwise fall
    // back to the application's Latin name, hears it by the command that
    // opens it.
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Скорость/время"));
    // No icon: an empty one of its own, or it would show its parent's bike.
    setWindowIcon(QIcon());
    setFixedSize(twipsRect(0, 0, 2880, 1815).size());

    // The controls in tab order, each label before its field; a field's
    // text is its accessible name.
    struct Control {
        const char *name;
        QLineEdit *frmST::*field;  // nullptr for a label
        const char16_t *text;
        int left, top, width, height;
    };
    const Control controls[] = {
        {"Label1", nullptr, u"Дистанция, км", 240, 240, 1215, 255},
        {"Text1", &frmST::Text1, u"Дистанция, км", 1680, 240, 1095, 285},
        {"Label2", nullptr, u"Время", 240, 840, 1215, 255},
        {"Text2", &frmST::Text2, u"Время, часы", 1680, 840, 375, 285},
        {"Label3", nullptr, u"ч", 1800, 600, 255, 255},
        {"Text3", &frmST::Text3, u"Время, минуты", 2040, 840, 375, 285},
        {"Label4", nullptr, u"м", 2160, 600, 255, 255},
        {"Text4", &frmST::Text4, u"Время, секунды", 2400, 840, 375, 285},
        {"Label5", nullptr, u"с", 2520, 600, 255, 255},
        {"Label6", nullptr, u"Средняя скорость, км/ч", 240, 1320, 1215, 375},
        {"Text5", &frmST::Text5, u"Средняя скорость, км/ч", 1680, 1320, 1095, 285},
    };
    for (const Control &c : controls) {
        QWidget *w;
        if (!c.field) {
            auto *label = new QLabel(QString::fromUtf16(c.text), this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            w = label;
        } else {
            auto *field = new QLineEdit(this);
            field->setAccessibleName(QString::fromUtf16(c.text));
            this->*c.field = field;
            w = field;
        }
        w->setObjectName(QLatin1String(c.name));
        placeInTwips(w, c.left, c.top, c.width, c.height);
        // "Средняя скорость, км/ч" wraps onto a second line in its box, which
        // was drawn for a font with tighter lines than the dialog font: the
        // box grows downwards until both lines show whole.
        if (auto *label = qobject_cast<QLabel *>(w); label && label->heightForWidth(label->width()) > label->height())
            label->resize(label->width(), label->heightForWidth(label->width()));
    }
    Text5->setEnabled(false);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    Text1->setFocus();

    // Text1_Change to Text4_Change: each only recalculates.
    for (QLineEdit *input : {Text1, Text2, Text3, Text4})
        connect(input, &QLineEdit::textChanged, this, &frmST::CalcAverage);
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

void frmST::CalcAverage()
{
    AverageFields f;
    assignText(f.distance, Text1->text());
    assignText(f.hours, Text2->text());
    assignText(f.minutes, Text3->text());
    assignText(f.seconds, Text4->text());
    assignText(f.speed, Text5->text());
    dorvask::CalcAverage(f, m_separator);
    // Setting a time field to "0" runs this routine again at once, nested,
    // on the fields as they stand; this run goes on afterwards and finds
    // nothing left to change but what the nested runs changed already.
    setTextIfChanged(Text2, f.hours);
    setTextIfChanged(Text3, f.minutes);
    setTextIfChanged(Text4, f.seconds);
    setTextIfChanged(Text5, f.speed);
}
