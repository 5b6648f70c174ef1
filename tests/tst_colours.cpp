// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every text of both windows and of the About box reads against its own
// background, on a light desktop and on a dark one: measured on pictures of
// the windows, not taken from the palette.

#include "application.h"
#include "frmDorvask.h"
#include "frmST.h"
#include "window_helpers.h"

#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyleOptionComboBox>

#include <cmath>

using namespace testwin;

namespace {

// The palette that GNOME's Adwaita:dark theme gives Qt through
// qt6-gtk-platformtheme, as measured under Xvfb.
QPalette adwaitaDark()
{
    QPalette p(QColor(0x32, 0x32, 0x32), QColor(0x32, 0x32, 0x32));
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(group, role, QColor(0xf0, 0xf0, 0xf0));
        p.setColor(group, QPalette::Base, QColor(0x24, 0x24, 0x24));
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x82, 0x82, 0x82));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0x32, 0x32, 0x32));
    return p;
}

// The contrast ratio of WCAG 2, from 1 (the same colour) to 21 (black on
// white), worked out here from its definition on sRGB colours.
double luminance(const QColor &c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Reading {
    QString control;
    const QWidget *window;
    QColor text;
    QColor background;
    double ratio;
};

// The background is the commonest colour of the area, the text the colour
// that stands out from it the most (the core of the glyphs).
Reading read(QWidget *w, const QRect &area)
{
    const QImage image = w->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    QRgb text = background;
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrast(QColor(it.key()), QColor(background));
        if (ratio > best)
            best = ratio, text = it.key();
    }
    return {w->objectName(), w->window(), QColor(text), QColor(background), best};
}

// Where each kind of control draws its text.
QRect textArea(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    }
    if (auto *button = qobject_cast<QRadioButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, button);
    }
    if (auto *frame = qobject_cast<QGroupBox *>(w))
        return {0, 0, frame->fontMetrics().horizontalAdvance(frame->title()) + 16, frame->fontMetrics().height()};
    if (qobject_cast<QLineEdit *>(w))
        return w->rect().adjusted(3, 3, -3, -3);
    return w->rect();
}

// Every control of a window that shows a text, with what it measures.
QList<Reading> readTexts(QWidget *window)
{
    QList<Reading> readings;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<QLabel *>(w);
        const auto *edit = qobject_cast<QLineEdit *>(w);
        const bool showsText = (label && !label->text().isEmpty()) || (edit && !edit->text().isEmpty())
                               || qobject_cast<QComboBox *>(w) || qobject_cast<QRadioButton *>(w)
                               || qobject_cast<QGroupBox *>(w) || qobject_cast<QMenuBar *>(w);
        if (showsText && w->isVisible() && !(edit && qobject_cast<QComboBox *>(w->parentWidget())))
            readings << read(w, textArea(w));
    }
    return readings;
}

QStringList unreadable(const QList<Reading> &readings)
{
    QStringList out;
    for (const Reading &r : readings)
        if (r.ratio < 4.5)
            out << QStringLiteral("%1: %2 on %3 is %4:1")
                       .arg(r.control, r.text.name(), r.background.name()).arg(r.ratio, 0, 'f', 2);
    return out;
}

}  // namespace

class TestColours : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void everyTextReads_data();
    void everyTextReads();
};

void TestColours::cleanup()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
    dorvask::SetUpApplication(*qApp);
}

void TestColours::everyTextReads_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << QApplication::style()->standardPalette() << false;
    QTest::newRow("dark desktop (Adwaita:dark)") << adwaitaDark() << true;
}

void TestColours::everyTextReads()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, dark);
    // The program starts on a desktop with this palette.
    QApplication::setPalette(desktop);
    dorvask::SetUpApplication(*qApp);

    frmDorvask main;
    QVERIFY(showActive(&main));
    QList<Reading> readings = readTexts(&main);

    frmST speedTime;
    QVERIFY(showActive(&speedTime));
    QTest::keyClicks(find<QLineEdit>(&speedTime, QStringLiteral("Text1")), QStringLiteral("42"));
    selectAllAndType(find<QLineEdit>(&speedTime, QStringLiteral("Text2")), QStringLiteral("1"));  // a result to read
    readings << readTexts(&speedTime);
    QVERIFY(savePicture(&main, QStringLiteral("colours_%1.png").arg(dark ? u"dark" : u"light")));

    QList<Reading> about;
    QVERIFY(whileModal([&] { find<QAction>(&main, QStringLiteral("mnuAbout"))->trigger(); },
                       [&](QWidget *box) { about = readTexts(box); }));
    QVERIFY(!about.isEmpty());
    readings << about;

    const QStringList failing = unreadable(readings);
    QVERIFY2(failing.isEmpty(), qPrintable(failing.join(QStringLiteral("; "))));
    // The result cells, the given value and a blue row label are among
    // what was measured.
    QStringList measured;
    for (const Reading &r : readings)
        measured << r.control;
    for (const char *name : {"Text1(0)", "Text2(9)", "Combo4", "Label14", "Text5", "qt_msgbox_label"})
        QVERIFY2(measured.contains(QLatin1String(name)), name);

    // The result cells still look read-only: their text is greyed, drawn
    // visibly nearer to its background than the text of a field that takes
    // typing, and yet it reads.
    const auto readingOf = [&](const QWidget *w) {
        for (const Reading &r : readings)
            if (r.control == w->objectName() && r.window == w->window())
                return r;
        qFatal("%s was not measured", qPrintable(w->objectName()));
    };
    const Reading cell = readingOf(find<QLineEdit>(&main, QStringLiteral("Text1(0)")));
    const Reading typed = readingOf(find<QLineEdit>(&speedTime, QStringLiteral("Text1")));
    qInfo("result cell %s on %s, %.2f:1; typed field %s on %s, %.2f:1", qPrintable(cell.text.name()),
          qPrintable(cell.background.name()), cell.ratio, qPrintable(typed.text.name()),
          qPrintable(typed.background.name()), typed.ratio);
    QVERIFY(cell.ratio >= 4.5);
    QVERIFY2(typed.ratio >= 1.5 * cell.ratio, "the result cells do not look greyed");
    QCOMPARE(luminance(cell.text) > luminance(typed.text), !dark);  // lighter, or on a dark desktop darker

    // The row labels stay blue: pure blue where it reads, a lighter blue
    // on the dark desktop.
    const QColor blue = find<QLabel>(&main, QStringLiteral("Label14"))->palette().color(QPalette::WindowText);
    QCOMPARE(blue == QColor(0, 0, 255), !dark);
    QVERIFY(blue.blue() == 255 && blue.red() < 255 && blue.red() == blue.green());
}

DORVASK_WINDOW_TEST_MAIN(TestColours)
#include "tst_colours.moc"
