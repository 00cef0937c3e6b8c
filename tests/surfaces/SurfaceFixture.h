#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <QtMath>
#include <memory>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "support/Screenshots.h"
#include "surfaces/SurfaceEnvironment.h"
#include "ui/MemoryAppearance.h"
#include "ui/SchemePalette.h"

namespace tavlo::surfaces::test {

// The fake clock and scheduler, preferences in memory and an appearance the
// test sets, bundled as the views take them.
struct SurfaceFixture {
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    ui::MemoryAppearance appearance{ui::ColorScheme::dark};
    SurfaceEnvironment environment{clock, clock, *preferences, appearance};

    ~SurfaceFixture() {
        if (paintedApplication) ui::paintApplication(std::nullopt);
    }
    // Switches the scheme while the views are open, as the shell does: the
    // appearance changes, the application takes the scheme's palette, and the
    // next turn runs, on which the views follow.
    void switchScheme(ui::ColorScheme scheme) {
        appearance.setScheme(scheme);
        ui::paintApplication(scheme);
        paintedApplication = true;
        QApplication::processEvents();
    }
    bool paintedApplication = false;
};

// The island's dark window colour, which the tab views sit on.
inline const QColor islandBackground{30, 30, 30};

using tavlo::test::render;
using tavlo::test::saveAtBothScales;

// The colour of a logical point of a picture made at any ratio.
inline QColor colourAt(const QImage& image, QPointF point) {
    const QPointF scaled = point * image.devicePixelRatio();
    const QPoint pixel(qFloor(scaled.x()), qFloor(scaled.y()));
    return image.pixelColor(pixel);
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

}  // namespace tavlo::surfaces::test
