#pragma once

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "core/Preferences.h"
#include "platform/memory/MemoryDesktopSettings.h"
#include "support/ScreenshotFolder.h"
#include "ui/kit/SettingsTheme.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::ui::kit::test {

// An appearance of its own over in-memory preferences, installed as the one
// every kit colour reads; the scheme is chosen through "mokuVude.appearance".
class KitAppearance {
public:
    explicit KitAppearance(std::unique_ptr<core::Preferences> store = core::Preferences::inMemory())
        : preferences(std::move(store)) {
        ui::kit::useAppearance(&appearance);
    }
    ~KitAppearance() {
        ui::kit::useAppearance(nullptr);
        if (paintedApplication) ui::paintApplication(std::nullopt);
    }

    void choose(vude::ColorScheme scheme) {
        preferences->set(vude::ZiboVudeAppearance::key.name,
                         scheme == vude::ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light"));
    }
    // Chooses the scheme and paints the application in it, as the shell does,
    // so that the widgets' own palette colours (fields, buttons, scroll bars)
    // are those of the scheme too.
    void paint(vude::ColorScheme scheme) {
        choose(scheme);
        ui::paintApplication(scheme);
        paintedApplication = true;
    }

    std::unique_ptr<core::Preferences> preferences;
    platform::MemoryDesktopSettings desktop;
    int paints = 0;
    bool paintedApplication = false;
    vude::ZiboVudeAppearance appearance{*preferences, desktop, [this](std::optional<vude::ColorScheme>) { ++paints; }};
};

inline QString schemeName(vude::ColorScheme scheme) {
    return scheme == vude::ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

// The widget painted at a device pixel ratio over the scheme's window colour.
inline QImage render(QWidget& widget, qreal ratio, const QColor& background) {
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image;
}

// Saves the picture at scale 1 and 2 under <build>/screenshots and returns the scale-1 one.
inline QImage screenshot(QWidget& widget, const QString& name, const QColor& background) {
    QImage first;
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = render(widget, ratio, background);
        image.save(QDir(tavlo::test::screenshotFolder()).filePath(name + (ratio > 1 ? "@2x" : "") + ".png"));
        if (ratio == 1.0) first = image;
    }
    return first;
}

inline QColor pixel(const QImage& image, QPoint logical) {
    return image.pixelColor(logical * image.devicePixelRatio());
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The rows of `image` in `area` (logical) where something is drawn on `plate`.
inline int inkedRows(const QImage& image, const QRect& area, const QColor& plate) {
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels = QRect((QPointF(area.topLeft()) * ratio).toPoint(), (QSizeF(area.size()) * ratio).toSize())
                             .intersected(image.rect());
    int rows = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (!near(image.pixelColor(x, y), plate, 12)) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// `over` composited with `colour` at its alpha, as the painter blends it.
inline QColor blended(const QColor& colour, const QColor& over) {
    const double a = colour.alphaF();
    return QColor::fromRgbF(float(colour.redF() * a + over.redF() * (1 - a)),
                            float(colour.greenF() * a + over.greenF() * (1 - a)),
                            float(colour.blueF() * a + over.blueF() * (1 - a)));
}

}  // namespace tavlo::ui::kit::test
