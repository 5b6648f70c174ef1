// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "colours.h"
#include "dorvask_config.h"
#include "platform.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

// The bike, 16, 32 and 64 pixels, rendered from app/icons/dorvask.svg by
// app/icons/render-icons.sh.
#include "bike/dorvask-16.xpm"
#include "bike/dorvask-32.xpm"
#include "bike/dorvask-64.xpm"

namespace dorvask {

QFont DialogFont()
{
    // The fixed layout was drawn for a narrow 8-point face; the desktop's
    // usual wide faces overflow its captions. PT Sans Narrow (fonts-paratype,
    // carried inside the program on Windows) fits every caption and has
    // Cyrillic; the others are fallbacks.
    QFont font;
    font.setFamilies({QStringLiteral("PT Sans Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSize(8);
    return font;
}

QFont GivenValueFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("PT Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(12);
    return font;
}

QIcon BikeIcon()
{
    // Built from XPM data in the program: reading a PNG would first have
    // Qt look through its image-format plugins, a few milliseconds of
    // start-up. The 64-pixel drawing stands in for the 32 on a doubled screen.
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(QImage(dorvask_16)));
    icon.addPixmap(QPixmap::fromImage(QImage(dorvask_32)));
    QImage doubled(dorvask_64);
    doubled.setDevicePixelRatio(2);
    icon.addPixmap(QPixmap::fromImage(doubled));
    return icon;
}

QPalette ReadablePalette(QPalette palette)
{
    // The theme's grey for disabled text is meant to be hard to read, but
    // results must be read: it is darkened (or, on a dark desktop,
    // lightened) just enough to read well, while still looking read-only.
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     ReadableGrey(palette.color(QPalette::Active, QPalette::Text),
                                  palette.color(QPalette::Disabled, QPalette::Base)));
    return palette;
}

void SetUpApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral(DORVASK_TITLE));
    app.setApplicationVersion(QStringLiteral(DORVASK_VERSION));
    app.setDesktopFileName(QStringLiteral(DORVASK_APP_ID));
    LoadCarriedFonts();
    app.setFont(DialogFont());

    app.setPalette(ReadablePalette(app.palette()));
}

}  // namespace dorvask
