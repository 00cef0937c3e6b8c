#pragma once

#include <QStringList>

#include "core/PreferenceKey.h"

// Choices the signed-in account keeps in its profile: the account stores them at sign-in and clears them at
// sign-out, the launcher offers the favourites and the notification capture follows the sources. None of those
// three libraries sees another, so the declarations live below all of them.
namespace tavlo::core::profileChoices {

// The applications chosen during onboarding, by desktop-entry path.
inline const PreferenceKey<QStringList> favoriteAppPaths{QStringLiteral("mokuOnboardingFavoriteAppPaths"), {}};
// The applications whose notifications are captured, by source id.
inline const PreferenceKey<QStringList> notificationSources{QStringLiteral("appCapabilities.enabled"), {}};

}  // namespace tavlo::core::profileChoices
