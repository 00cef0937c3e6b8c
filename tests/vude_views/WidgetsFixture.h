#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "capabilities/AgendaSource.h"
#include "island/MokuNowPlaying.h"
#include "platform/memory/MemoryMediaPlayers.h"
#include "vude/FocusFakes.h"
#include "vude/ZiboFocus.h"
#include "vude/views/ZiboVudeWidgets.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views::test {

// The calendar the widgets read, published by hand.
class WidgetsCalendar : public capabilities::AgendaSource {
public:
    capabilities::AgendaState state() const override { return state_; }
    void refresh(const QDateTime&) override { ++refreshes; }
    void publish(capabilities::AgendaState state) {
        state_ = std::move(state);
        if (changed) changed();
    }
    int refreshes = 0;
    std::function<void()> changed;

private:
    capabilities::AgendaState state_;
};

// The day popover's view over the vude's fakes, no player, a calendar not yet read and no focus session.
struct WidgetsFixture : VudeFixture {
    static constexpr const char* cardKeys[] = {"mokuHomeCard.music", "mokuHomeCard.today", "mokuHomeCard.focus",
                                               "mokuHomeCard.weather", "mokuHomeCard.status"};

    std::unique_ptr<ZiboVudeWidgets> make() {
        return std::make_unique<ZiboVudeWidgets>(
            VudeWidgetsServices{*preferences, clock, clock, model, media, calendar,
                                [this](QObject*, std::function<void()> changed) { calendar.changed = changed; }, focus,
                                weather, appearance,
                                [this](const QString& section) {
                                    ++settingsOpened;
                                    settingsSection = section;
                                }},
            [this] { ++closed; });
    }
    // Only the cards at these places in `cardKeys` are on.
    void onlyCards(std::initializer_list<int> on) {
        for (int index = 0; index < 5; ++index)
            preferences->set(QString::fromLatin1(cardKeys[index]), std::find(on.begin(), on.end(), index) != on.end());
    }

    platform::MemoryMediaPlayers players;
    island::MokuNowPlaying media{players, clock};
    WidgetsCalendar calendar;
    vude::test::RecordingEffects effects;
    ZiboFocus focus{{*preferences, clock, clock, effects, effects, effects}};
    int settingsOpened = 0;
    // The section of the Widgets page the last opening asked for; empty for the page's top.
    QString settingsSection;
    int closed = 0;
};

}  // namespace tavlo::vude::views::test
