#include "application.h"

#include "version.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace dorvask {
namespace {

QFont DialogFont()
{
    // The fixed layout was drawn for a narrow 8-point face; the desktop's
    // usual wide faces overflow its captions. PT Sans Narrow (fonts-paratype)
    // fits every caption and has Cyrillic; the others are fallbacks.
    QFont font;
    font.setFamilies({QStringLiteral("PT Sans Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSize(8);
    return font;
}

}  // namespace

void SetUpApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral(DORVASK_APP_TITLE));
    app.setApplicationVersion(QStringLiteral("%1.%2.%3")
                                  .arg(DORVASK_VERSION_MAJOR)
                                  .arg(DORVASK_VERSION_MINOR)
                                  .arg(DORVASK_VERSION_PATCH));
    app.setFont(DialogFont());
    app.setDesktopFileName(QStringLiteral("io.github.dorvask.Dorvask"));

    // The result fields are disabled by design; the default grey of their
    // text is too faint to read a result from. A darker grey keeps them
    // looking read-only and reads at a contrast of about 5:1.
    QPalette palette = app.palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x5e, 0x5e, 0x5e));
    app.setPalette(palette);
}

}  // namespace dorvask
