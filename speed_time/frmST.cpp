#include "frmST.h"

#include "field_text.h"
#include "step.h"
#include "twips.h"

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>

using namespace dorvask;

frmST::frmST(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_separator(localeSeparator())
{
    setObjectName(QStringLiteral("frmST"));
    setWindowTitle(QString());
    setFixedSize(twipsRect(0, 0, 2880, 1815).size());

    // The controls in tab order, each label before its field; a field's
    // text is its accessible name.
    struct Control {
        const char *name;
        bool isLabel;
        const char16_t *text;
        int left, top, width, height;
    };
    const Control controls[] = {
        {"Label1", true, u"Дистанция, км", 240, 240, 1215, 255},
        {"Text1", false, u"Дистанция, км", 1680, 240, 1095, 285},
        {"Label2", true, u"Время", 240, 840, 1215, 255},
        {"Text2", false, u"Время, часы", 1680, 840, 375, 285},
        {"Label3", true, u"ч", 1800, 600, 255, 255},
        {"Text3", false, u"Время, минуты", 2040, 840, 375, 285},
        {"Label4", true, u"м", 2160, 600, 255, 255},
        {"Text4", false, u"Время, секунды", 2400, 840, 375, 285},
        {"Label5", true, u"с", 2520, 600, 255, 255},
        {"Label6", true, u"Средняя скорость, км/ч", 240, 1320, 1215, 375},
        {"Text5", false, u"Средняя скорость, км/ч", 1680, 1320, 1095, 285},
    };
    QList<QLineEdit *> fields;
    for (const Control &c : controls) {
        QWidget *w;
        if (c.isLabel) {
            auto *label = new QLabel(QString::fromUtf16(c.text), this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            w = label;
        } else {
            auto *field = new QLineEdit(this);
            field->setAccessibleName(QString::fromUtf16(c.text));
            fields << field;
            w = field;
        }
        w->setObjectName(QLatin1String(c.name));
        placeInTwips(w, c.left, c.top, c.width, c.height);
    }
    Text1 = fields[0];
    Text2 = fields[1];
    Text3 = fields[2];
    Text4 = fields[3];
    Text5 = fields[4];
    Text5->setEnabled(false);
    for (int i = 0; i + 1 < 4; ++i)
        setTabOrder(fields[i], fields[i + 1]);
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
    // A time field that does not hold a number becomes 0. Setting it runs
    // this routine again, nested, before this run goes on: at most four
    // runs deep, all ending on the same texts.
    for (QLineEdit *time : {Text2, Text3, Text4}) {
        if (!IsNumber(viewOf(time->text()), m_separator))
            time->setText(fromText(IntegerText(0)));
    }

    Step s(m_separator);
    const double distance = s.read(viewOf(Text1->text()));
    const double hours = s.read(viewOf(Text2->text()));
    const double minutes = s.read(viewOf(Text3->text()));
    const double seconds = s.read(viewOf(Text4->text()));
    double total = s.add(s.div(minutes, 60), hours);
    total = s.add(s.div(seconds, 3600), total);
    const double speed = s.div(distance, total);
    if (s.ok())
        Text5->setText(fromText(FormatTwoDecimals(speed, m_separator)));
}
