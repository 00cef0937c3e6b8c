#pragma once

#include <QIcon>
#include <QRectF>

#include "core/PreferenceKey.h"
#include "island/ZiboExpression.h"
#include "island/ZiboMotion.h"

class QPainter;

namespace tavlo::island {

// The assistant's round lime-green face, drawn from vector shapes in a
// 200-unit model square.
namespace ZiboCharacter {

inline constexpr double canvas = 200;
inline constexpr double radius = 80;

// The user's motion switch: on unless it holds false.
inline const core::PreferenceKey<bool> motionPreference{QStringLiteral("mokuMotionEnabled"), true};

// False while the desktop asks for reduced motion; otherwise the motion switch.
bool motionEnabled(bool desktopReducesMotion, const core::Preferences& preferences);

// The still face for an expression, one per expression for the life of the
// process. It draws the vector shapes at whatever size it is painted, so it
// is never a scaled bitmap.
QIcon image(ZiboExpression expression);

// How far a pose's `lift` raises the character drawn in a rectangle `height` high.
constexpr double liftDistance(double lift, double height) {
    return lift * height / 104;
}

// Draws the character centred in `rect` at the scale of its smaller side.
void draw(QPainter& painter, ZiboExpression expression, const QRectF& rect, const MokuMotionFrame& motion = {});

}  // namespace ZiboCharacter
}  // namespace tavlo::island
