#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

#include "vude/FocusEffects.h"

namespace tavlo::vude::test {

// Every effect call in order, as "companion.show", "spotlight.start",
// "dnd.start", "vude.hide"…
class RecordingEffects : public FocusCompanion, public DoNotDisturb, public SystemVude {
public:
    void showCompanion() override { calls << QStringLiteral("companion.show"); }
    void hideCompanion(bool celebrating) override {
        calls << (celebrating ? QStringLiteral("companion.celebrate") : QStringLiteral("companion.hide"));
    }
    void startSpotlight() override { calls << QStringLiteral("spotlight.start"); }
    void stopSpotlight() override { calls << QStringLiteral("spotlight.stop"); }
    void start(std::optional<bool> wasOn, std::function<void(bool wasOn)> found) override {
        calls << QStringLiteral("dnd.start");
        handedWasOn << wasOn;
        if (const std::optional<bool> before = wasOn ? wasOn : desktopWasOn) found(*before);
    }
    void end() override { calls << QStringLiteral("dnd.end"); }
    void putBack(bool wasOn, std::function<void()> applied) override {
        calls << (wasOn ? QStringLiteral("dnd.putBack(on)") : QStringLiteral("dnd.putBack(off)"));
        if (holdPutBacks)
            heldPutBacks << std::move(applied);
        else
            applied();
    }
    // The desktop takes the put backs held so far.
    void applyHeldPutBacks() {
        for (const std::function<void()>& applied : std::exchange(heldPutBacks, {})) applied();
    }
    bool hidden() const override { return vudeHidden; }
    void setHidden(bool hide) override {
        calls << (hide ? QStringLiteral("vude.hide") : QStringLiteral("vude.show"));
        if (!refuseHiding) vudeHidden = hide;
    }

    QStringList calls;
    // The `wasOn` of each start, and what a start without one finds on the desktop.
    QList<std::optional<bool>> handedWasOn;
    std::optional<bool> desktopWasOn = false;
    bool vudeHidden = false;
    bool refuseHiding = false;
    // Put backs wait for applyHeldPutBacks(), as on a desktop whose switch is not there yet.
    bool holdPutBacks = false;
    QList<std::function<void()>> heldPutBacks;
};

}  // namespace tavlo::vude::test
