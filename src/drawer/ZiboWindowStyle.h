#pragma once

#include <QColor>
#include <QString>

#include "core/PreferenceKey.h"
#include "ui/ColorScheme.h"

namespace tavlo::drawer {

using ui::ColorScheme;

// The shared look of tavlo's translucent surfaces, whose strength the user
// sets with one opacity slider.
struct ZiboWindowStyle {
    static inline const core::PreferenceKey<double> opacity{QStringLiteral("ziboWindowOpacity"), 0.34};
    static constexpr double minimumOpacity = 0.24;
    static constexpr double maximumOpacity = 0.68;

    // With the desktop's reduce-transparency setting on, every surface is opaque.
    static double surfaceOpacity(double opacity, bool reduceTransparency, double emphasis = 1.0);
    static double glassOpacity(double opacity, bool reduceTransparency);
    static QColor edgeColor(ColorScheme scheme, bool reduceTransparency);
    // Names the transparency, so a low opacity reads as high transparency.
    static QString label(double opacity);
    static QColor floatingShadow(ColorScheme scheme);
};

}  // namespace tavlo::drawer
