#include "application.h"

#include "version.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace dorvask {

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

void SetUpApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral(DORVASK_APP_TITLE));
    app.setApplicationVersion(QStringLiteral("%1.%2.%3")
                                  .arg(DORVASK_VERSION_MAJOR)
                                  .arg(DORVASK_VERSION_MINOR)
                                  .arg(DORVASK_VERSION_PATCH));
    app.setFont(DialogFont());
}

}  // namespace dorvask
