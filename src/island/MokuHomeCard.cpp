#include "island/MokuHomeCard.h"

#include <algorithm>

#include "core/PreferenceKey.h"
#include "island/MokuIslandPreferences.h"
#include "island/MokuIslandSizes.h"

namespace tavlo::island::homeCards {

QList<MokuHomeCard> allCases() {
    return {MokuHomeCard::music, MokuHomeCard::today, MokuHomeCard::focus, MokuHomeCard::weather, MokuHomeCard::status};
}

QString rawValue(MokuHomeCard card) {
    switch (card) {
        case MokuHomeCard::music:
            return QStringLiteral("music");
        case MokuHomeCard::today:
            return QStringLiteral("today");
        case MokuHomeCard::focus:
            return QStringLiteral("focus");
        case MokuHomeCard::weather:
            return QStringLiteral("weather");
        case MokuHomeCard::status:
            return QStringLiteral("status");
    }
    return {};
}

QString key(MokuHomeCard card) {
    return QStringLiteral("mokuHomeCard.") + rawValue(card);
}

core::PreferenceKey<bool> preference(MokuHomeCard card) {
    return MokuIslandPreferences::featureSwitch(key(card));
}

bool isOn(MokuHomeCard card, const core::Preferences& preferences) {
    return preference(card).read(preferences);
}

QList<MokuHomeCard> enabled(const core::Preferences& preferences) {
    QList<MokuHomeCard> cards;
    for (MokuHomeCard card : allCases())
        if (isOn(card, preferences)) cards.append(card);
    return cards;
}

double homeWidth(int count) {
    return std::max(cardWidth * count + 10.0 * std::max(count - 1, 0) + 64, openWidth);
}

}  // namespace tavlo::island::homeCards
