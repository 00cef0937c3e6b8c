#pragma once

#include <QString>

// The numbers the focus card and the focus widget show.
namespace tavlo::surfaces::focus {

inline constexpr int shortestMinutes = 1, longestMinutes = 240;

// What the custom length field keeps of what was typed or pasted: its
// numeric characters (any script's digits and numeric signs), the first three.
QString customLength(const QString& typed);

// The custom length when it reads as a whole decimal number, else the preset.
int chosenMinutes(int preset, const QString& custom);

bool canStart(int minutes);

// The share of the session done (the card's bar) and left (the widget's
// ring), 0…1. A session restored without its stored length has a total of
// 0 while time remains; both stay within the track then.
double doneShare(int remaining, int totalSeconds);
double leftShare(int remaining, int totalSeconds);

}  // namespace tavlo::surfaces::focus
