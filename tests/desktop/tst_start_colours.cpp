// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The colours of the program as a person starts it, through its own main(),
// on a desktop that does not switch: tests/start_colours.sh starts the
// program on a light or a dark desktop and names its window here
// (DORVASK_START_WINDOW, an X window id). Its picture is taken from the
// screen, and the blue captions, the given value and the greyed results are
// read from its pixels, where a window of this process laid out as the
// program's says they are, at the floor of what is drawn (4.5:1). Nothing
// of this process's own colours is looked at.

#include "frmDorvask.h"
#include "text_readings.h"
#include "window_helpers.h"

#include <QScreen>

#include <algorithm>

using namespace testwin;

namespace {

// The controls whose text colours the program works out.
QStringList coloured()
{
    QStringList names{"Label1", "Label14", "Label16", "Label2", "Label18", "Label19", "Combo4"};
    for (int i = 0; i < dorvask::SprocketCount; ++i)
        for (const char *array : {"Text1", "Text2"})
            names << member(array, i);
    return names;
}

}  // namespace

class TestStartColours : public QObject
{
    Q_OBJECT

private slots:
    void isAsLightOrDarkAsTheDesktop();
    void readAtTheirFloors();

private:
    QImage picture();
};

QImage TestStartColours::picture()
{
    bool ok = false;
    const WId program = qEnvironmentVariable("DORVASK_START_WINDOW").toULongLong(&ok, 0);
    if (!ok)
        return {};
    return QGuiApplication::primaryScreen()->grabWindow(program).toImage();
}

void TestStartColours::isAsLightOrDarkAsTheDesktop()
{
    // The window started on a dark desktop is dark, on a light one light:
    // by the middle of its pixels' lightness.
    const QString scheme = qEnvironmentVariable("DORVASK_START_SCHEME");
    const QImage shot = picture();
    if (shot.isNull() || scheme.isEmpty())
        QSKIP("no window of the program named in DORVASK_START_WINDOW, or no DORVASK_START_SCHEME (tests/start_colours.sh)");
    QList<int> lightness;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            lightness << QColor(shot.pixel(x, y)).lightness();
    std::nth_element(lightness.begin(), lightness.begin() + lightness.size() / 2, lightness.end());
    const int middle = lightness.at(lightness.size() / 2);
    qInfo("started %s: the middle of the window's lightness is %d of 255", qPrintable(scheme), middle);
    if (scheme == u"dark")
        QVERIFY2(middle < 100, "a window started on a dark desktop is not dark");
    else
        QVERIFY2(middle > 155, "a window started on a light desktop is not light");
}

void TestStartColours::readAtTheirFloors()
{
    const QImage picture = this->picture();
    if (picture.isNull())
        QSKIP("no window of the program named in DORVASK_START_WINDOW (tests/start_colours.sh)");

    // Where each control is: a window laid out and filled as the program's,
    // shown nowhere.
    frmDorvask layout;
    layout.setAttribute(Qt::WA_DontShowOnScreen);
    layout.show();
    QCOMPARE(picture.size(), layout.size());
    const QString name = qEnvironmentVariable("DORVASK_START_PICTURE_NAME");
    if (!name.isEmpty() && !qEnvironmentVariableIsEmpty("DORVASK_TEST_PICTURES"))
        picture.save(qEnvironmentVariable("DORVASK_TEST_PICTURES") + u'/' + name + QStringLiteral(".png"));

    QList<Reading> readings;
    int found = 0;
    for (const Reading &r : readTexts(&layout, picture))
        if (coloured().contains(r.control))
            readings << r, ++found;
    QCOMPARE(found, coloured().size());
    const QStringList failing = below(readings, 4.5);
    QVERIFY2(failing.isEmpty(), qPrintable(failing.join(QStringLiteral("; "))));
}

DORVASK_WINDOW_TEST_MAIN(TestStartColours)
#include "tst_start_colours.moc"
