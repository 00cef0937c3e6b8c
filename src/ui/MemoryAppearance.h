#pragma once

#include "ui/Appearance.h"

namespace tavlo::ui {

// An appearance held in memory and set by hand: tests choose the scheme and
// the motion wish with it, and the kit paints by a light one with motion
// while the shell has installed none.
class MemoryAppearance : public Appearance {
    Q_OBJECT

public:
    explicit MemoryAppearance(ColorScheme scheme = ColorScheme::light, bool reduceMotion = false,
                              QObject* parent = nullptr)
        : Appearance(parent), scheme_(scheme), reduceMotion_(reduceMotion) {}

    ColorScheme scheme() const override { return scheme_; }
    bool reduceMotion() const override { return reduceMotion_; }

    void setScheme(ColorScheme scheme) {
        if (scheme_ == scheme) return;
        scheme_ = scheme;
        emit schemeChanged();
    }
    void setReduceMotion(bool reduce) {
        if (reduceMotion_ == reduce) return;
        reduceMotion_ = reduce;
        emit reduceMotionChanged();
    }

private:
    ColorScheme scheme_;
    bool reduceMotion_;
};

}  // namespace tavlo::ui
