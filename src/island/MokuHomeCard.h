#pragma once

#include <QList>
#include <QString>

namespace tavlo::core {
class Preferences;
template <typename T>
struct PreferenceKey;
}  // namespace tavlo::core

namespace tavlo::island {

// The cards of the home surface, which are also the vude's day widgets.
enum class MokuHomeCard { music, today, focus, weather, status };

namespace homeCards {

inline constexpr double cardWidth = 156;
// The home surface's width with all five cards.
inline constexpr double maxHomeWidth = 884;

QList<MokuHomeCard> allCases();
QString rawValue(MokuHomeCard card);
// "mokuHomeCard.<raw value>"
QString key(MokuHomeCard card);
// The card's switch: only a stored false switches a card off.
core::PreferenceKey<bool> preference(MokuHomeCard card);
bool isOn(MokuHomeCard card, const core::Preferences& preferences);
// The cards switched on, in case order.
QList<MokuHomeCard> enabled(const core::Preferences& preferences);
// `count` cards with 10-point gaps and 32 points of margin per side, never
// narrower than an open surface.
double homeWidth(int count);

}  // namespace homeCards
}  // namespace tavlo::island
