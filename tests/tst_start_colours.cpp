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
    void readAtTheirFloors();
};

void TestStartColours::readAtTheirFloors()
{
    bool ok = false;
    const WId program = qEnvironmentVariable("DORVASK_START_WINDOW").toULongLong(&ok, 0);
    if (!ok)
        QSKIP("no window of the program named in DORVASK_START_WINDOW (tests/start_colours.sh)");
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(program).toImage();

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
