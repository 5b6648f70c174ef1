// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_readings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <cmath>

namespace testwin {

// Relative luminance, from 0 for black to 1 for white; the three weights add up to 1. Alpha is not
// looked at.
double luminance(const QColor &c)
{
    const auto linear = [](int channel) {
        // Dark channels take the straight part of the sRGB curve: 10 of 255 is 0.039, under the
        // limit, and 11 is 0.043, already on the power part.
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal colours to 21 for black on white (1.05 / 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// What `area` of control `w` shows: on a picture of its window where one is
// given (at the window's own scale), on a picture of the control otherwise.
Reading read(QWidget *w, const QRect &area, const QImage &windowPicture)
{
    const QImage image = windowPicture.isNull()
                             ? w->grab(area).toImage().convertToFormat(QImage::Format_RGB32)
                             : windowPicture.copy(QRect(w->mapTo(w->window(), area.topLeft()), area.size()))
                                   .convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    // The commonest colour is taken as the background.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    // The text is the colour that contrasts most with the background, however few pixels have it,
    // so the blended edges of letters do not count. An area of one colour keeps a ratio of 1.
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
        // Only the field itself, since the arrow beside it could otherwise be read as the text.
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    }
    if (auto *button = qobject_cast<QRadioButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, button);
    }
    // Just the strip at the top that holds the title, not the whole frame with the controls inside
    // it.
    if (auto *frame = qobject_cast<QGroupBox *>(w))
        return {0, 0, frame->fontMetrics().horizontalAdvance(frame->title()) + 16, frame->fontMetrics().height()};
    if (qobject_cast<QLineEdit *>(w))
        return w->rect().adjusted(3, 3, -3, -3);
    return w->rect();
}

}  // namespace

QList<Reading> readTexts(QWidget *window, const QImage &picture)
{
    QList<Reading> readings;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<QLabel *>(w);
        const auto *edit = qobject_cast<QLineEdit *>(w);
        const bool showsText = (label && !label->text().isEmpty()) || (edit && !edit->text().isEmpty())
                               || qobject_cast<QComboBox *>(w) || qobject_cast<QRadioButton *>(w)
                               || qobject_cast<QGroupBox *>(w) || qobject_cast<QMenuBar *>(w);
        // The line edit inside an editable combo box is passed over, because the box is read
        // itself. Visibility requires that the window has been shown.
        if (showsText && w->isVisible() && !(edit && qobject_cast<QComboBox *>(w->parentWidget())))
            readings << read(w, textArea(w), picture);
    }
    return readings;
}

Reading readingOf(const QList<Reading> &readings, const QWidget *control)
{
    for (const Reading &r : readings)
        if (r.control == control->objectName() && r.window == control->window())
            return r;
    qFatal("%s was not measured", qPrintable(control->objectName()));
}

QStringList below(const QList<Reading> &readings, double floor)
{
    QStringList out;
    for (const Reading &r : readings)
        if (r.ratio < floor)
            out << QStringLiteral("%1: %2 on %3 is %4:1")
                       .arg(r.control, r.text.name(), r.background.name()).arg(r.ratio, 0, 'f', 2);
    return out;
}

}  // namespace testwin
