// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How well each text of a window reads, measured on a picture of the
// window, not taken from its palette: the background is the commonest
// colour of the control's text area, the text the colour that stands out
// from it the most (the core of the glyphs).

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace testwin {

// The contrast ratio of WCAG 2, from 1 (the same colour) to 21 (black on
// white), worked out here from its definition on sRGB colours.
double luminance(const QColor &c);
double contrast(const QColor &a, const QColor &b);

struct Reading {
    QString control;
    const QWidget *window;
    QColor text;
    QColor background;
    double ratio;
};

// Every control of a window that shows a text, with what it measures: on the
// window itself, or on `picture`, a picture of a window laid out as this one
// (another process's, say) at scale 1.
QList<Reading> readTexts(QWidget *window, const QImage &picture = QImage());

// The reading of one control, which must be among the readings.
Reading readingOf(const QList<Reading> &readings, const QWidget *control);

// Readings below `floor`, as "control: text on background is ratio:1".
QStringList below(const QList<Reading> &readings, double floor);

}  // namespace testwin
