#include "drawer/InputRules.h"

namespace tavlo::drawer {

InputDecision decide(const InputEvent& event, const InputState& state) {
    switch (event.kind) {
        case InputEvent::Kind::keyPress:
            if (event.escape && state.sessionActive) return {.cancelSession = true, .swallow = true};
            return {};
        case InputEvent::Kind::localPress:
            if (!event.hasWindow || event.islandPanel || state.auxiliaryPresented) return {};
            return {.hide = true};
        case InputEvent::Kind::globalPress:
            if (event.overOwnWindow || state.auxiliaryPresented) return {};
            return {.hide = true};
    }
    return {};
}

}  // namespace tavlo::drawer
