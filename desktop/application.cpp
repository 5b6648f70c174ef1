// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "colours.h"
#include "dorvask_config.h"
#include "platform.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QWidget>

#include <utility>

// The bike, 16, 32, 40, 48 and 64 pixels, rendered from
// app/icons/dorvask.svg by app/icons/render-icons.sh.
#include "bike/dorvask-16.xpm"
#include "bike/dorvask-32.xpm"
#include "bike/dorvask-40.xpm"
#include "bike/dorvask-48.xpm"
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
    // start-up. The 40-, 48- and 64-pixel drawings stand in for the 32 on
    // screens at 125 % and 150 % and on a doubled one.
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(QImage(dorvask_16)));
    icon.addPixmap(QPixmap::fromImage(QImage(dorvask_32)));
    for (const auto &[drawing, ratio] : {std::pair{dorvask_40, 1.25}, std::pair{dorvask_48, 1.5}, std::pair{dorvask_64, 2.0}}) {
        QImage image(drawing);
        image.setDevicePixelRatio(ratio);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

namespace {

// Keeps the application palette's disabled text readable: whenever the
// palette changes (the desktop switched between light and dark, or another
// theme), the grey is worked out again from the colours the desktop now
// gives. It watches the application object, which Qt tells of every new
// application palette.
class ReadablePaletteKeeper : public QObject {
public:
    static constexpr QLatin1StringView Name{"dorvask_readable_palette"};

    explicit ReadablePaletteKeeper(QApplication &app) : QObject(&app), m_app(app)
    {
        setObjectName(Name);
        app.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_app && event->type() == QEvent::ApplicationPaletteChange && !m_applying)
            apply();
        return false;
    }

    void apply()
    {
        // Setting the palette raises this event once more, inside the call.
        const QScopedValueRollback applying(m_applying, true);
        const QPalette now = m_app.palette();
        const QPalette readable = ReadablePalette(now);
        if (readable.color(QPalette::Disabled, QPalette::Text) != now.color(QPalette::Disabled, QPalette::Text))
            m_app.setPalette(readable);
    }

private:
    QApplication &m_app;
    bool m_applying = false;
};

// The same for one widget's text colour: it watches the widget, which Qt
// tells of every change of its palette, the desktop's included.
class ReadableText : public QObject {
public:
    ReadableText(QWidget *widget, const QColor &wanted, QPalette::ColorRole text, QPalette::ColorRole background)
        : QObject(widget), m_widget(widget), m_wanted(wanted), m_text(text), m_background(background)
    {
        widget->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::PaletteChange && !m_applying)
            apply();
        return false;
    }

private:
    void apply()
    {
        const QScopedValueRollback applying(m_applying, true);
        QPalette p = m_widget->palette();
        const QColor c = toQColor(ReadableOn(toRgb(m_wanted), toRgb(p.color(QPalette::Active, m_background))));
        if (p.color(QPalette::Active, m_text) == c && p.color(QPalette::Inactive, m_text) == c)
            return;
        p.setColor(QPalette::Active, m_text, c);
        p.setColor(QPalette::Inactive, m_text, c);
        m_widget->setPalette(p);
    }

    QWidget *m_widget;
    QColor m_wanted;
    QPalette::ColorRole m_text;
    QPalette::ColorRole m_background;
    bool m_applying = false;
};

}  // namespace

void ShowTextReadably(QWidget *widget, const QColor &wanted, QPalette::ColorRole text, QPalette::ColorRole background)
{
    new ReadableText(widget, wanted, text, background);
}

QPalette ReadablePalette(QPalette palette)
{
    // The theme's grey for disabled text is meant to be hard to read, but
    // results must be read: it is darkened (or, on a dark desktop,
    // lightened) just enough to read well, while still looking read-only.
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     toQColor(ReadableGrey(toRgb(palette.color(QPalette::Active, QPalette::Text)),
                                           toRgb(palette.color(QPalette::Disabled, QPalette::Base)))));
    return palette;
}

void SetUpApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral(DORVASK_TITLE));
    app.setApplicationVersion(QStringLiteral(DORVASK_VERSION));
    app.setDesktopFileName(QStringLiteral(DORVASK_APP_ID));
    LoadCarriedFonts();
    app.setFont(DialogFont());

    // One keeper for the application, however often it is set up.
    auto *keeper = static_cast<ReadablePaletteKeeper *>(
        app.findChild<QObject *>(ReadablePaletteKeeper::Name, Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new ReadablePaletteKeeper(app);
    keeper->apply();
}

}  // namespace dorvask
