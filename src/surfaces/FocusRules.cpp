#include "surfaces/FocusRules.h"

#include <algorithm>

namespace tavlo::surfaces::focus {

QString customLength(const QString& typed) {
    QString kept;
    for (const QChar character : typed) {
        if (kept.size() == 3) break;
        if (character.isNumber()) kept += character;
    }
    return kept;
}

int chosenMinutes(int preset, const QString& custom) {
    if (custom.isEmpty()) return preset;
    for (const QChar character : custom)
        if (character < QLatin1Char('0') || character > QLatin1Char('9')) return preset;
    return custom.toInt();
}

bool canStart(int minutes) {
    return minutes >= shortestMinutes && minutes <= longestMinutes;
}

double leftShare(int remaining, int totalSeconds) {
    return std::clamp(double(remaining) / std::max(totalSeconds, 1), 0.0, 1.0);
}

double doneShare(int remaining, int totalSeconds) {
    return 1 - leftShare(remaining, totalSeconds);
}

}  // namespace tavlo::surfaces::focus
