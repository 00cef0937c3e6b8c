#pragma once

#include <QString>

#include "core/PreferenceKey.h"
#include "drawer/ZiboWindowStyle.h"

namespace tavlo::app {

// The translucent surfaces' look belongs to the drawer's glass.
using drawer::ColorScheme;
using drawer::ZiboWindowStyle;

// How lively the character's idle motion is.
enum class MokuLiveliness { Calm, Balanced, Lively };

namespace liveliness {
inline const core::PreferenceKey<QString> preference{QStringLiteral("mokuLiveliness"), {}};
// Anything but "calm" or "lively" (also no value) reads as balanced.
MokuLiveliness current(const core::Preferences& preferences);
double idleSpeed(MokuLiveliness liveliness);
}  // namespace liveliness

}  // namespace tavlo::app
