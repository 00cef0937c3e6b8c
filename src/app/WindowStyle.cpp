#include "app/WindowStyle.h"

#include "core/Preferences.h"

namespace tavlo::app {

namespace liveliness {

MokuLiveliness current(const core::Preferences& preferences) {
    const QString stored = preference.read(preferences);
    if (stored == QLatin1String("calm")) return MokuLiveliness::Calm;
    if (stored == QLatin1String("lively")) return MokuLiveliness::Lively;
    return MokuLiveliness::Balanced;
}

double idleSpeed(MokuLiveliness liveliness) {
    switch (liveliness) {
        case MokuLiveliness::Calm:
            return 0.65;
        case MokuLiveliness::Balanced:
            return 1.0;
        case MokuLiveliness::Lively:
            return 1.2;
    }
    return 1.0;
}

}  // namespace liveliness
}  // namespace tavlo::app
