#pragma once

#include <memory>

#include "surfaces/IslandFixture.h"
#include "vude/FocusFakes.h"
#include "vude/ZiboFocus.h"
#include "vude/ZiboFocusPreferences.h"

namespace tavlo::surfaces::test {

// The island's fixture with a real focus model whose effects are switched off
// and recorded. A session still running at the end is ended without a result.
struct FocusFixture : IslandFixture {
    FocusFixture() {
        for (const core::PreferenceKey<bool>* key :
             {&vude::ZiboFocusPreferences::quiet, &vude::ZiboFocusPreferences::companion,
              &vude::ZiboFocusPreferences::spotlight, &vude::ZiboFocusPreferences::hideChrome})
            key->write(*preferences, false);
    }
    ~FocusFixture() { focus->finish(false); }

    std::unique_ptr<vude::ZiboFocus> makeFocus() {
        return std::make_unique<vude::ZiboFocus>(
            vude::FocusEnvironment{*preferences, clock, clock, effects, effects, effects});
    }

    vude::test::RecordingEffects effects;
    std::unique_ptr<vude::ZiboFocus> focus = makeFocus();
};

}  // namespace tavlo::surfaces::test
