#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

#include "island/MokuNotchActivity.h"
#include "island/MokuNowPlaying.h"
#include "island/ZiboExpression.h"
#include "ui/ColourRoles.h"

class QWidget;

namespace tavlo::surfaces {

struct SurfaceEnvironment;

// What the closed pill shows left of the notch.
struct PillLeading {
    enum class Kind { face, event, charging, artwork };
    Kind kind = Kind::face;
    QString eventTitle{};
    // The word "Zibo" after the face: no notch and no activity.
    bool showsName = false;

    bool operator==(const PillLeading&) const = default;
};

// What the closed pill shows right of the notch.
struct PillTrailing {
    enum class Kind { ring, recordingDot, battery, minutes, equalizer, notifications, timerDone, none };
    Kind kind = Kind::none;
    QString text{};
    ui::ColourRole tint = ui::ColourRole::contrast;
    // The ring's drawn fraction.
    double progress = 0;
    // The meeting dot: red and glowing while recording, orange while paused.
    bool recording = false;
    int percent = 0;
    bool playing = false;

    bool operator==(const PillTrailing&) const = default;
};

PillLeading pillLeading(const std::optional<island::MokuNotchActivity>& activity, bool hasNotch, bool hasArtwork);
PillTrailing pillTrailing(const std::optional<island::MokuNotchActivity>& activity,
                          const std::optional<island::MokuTrack>& track);

// The views of those descriptions.
struct PillViewInputs {
    const SurfaceEnvironment& environment;
    island::ZiboExpression expression;
    bool hovering = false;
    bool hasNotch = true;
    bool reduceMotion = false;
    QImage artwork;
};
QWidget* makeLeadingView(const PillLeading& leading, const PillViewInputs& inputs);
QWidget* makeTrailingView(const PillTrailing& trailing, const PillViewInputs& inputs);

}  // namespace tavlo::surfaces
