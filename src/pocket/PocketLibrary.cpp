#include "pocket/PocketLibrary.h"

#include "onboarding/MokuOnboardingGate.h"
#include "pocket/PocketLogging.h"
#include "pocket/PocketStore.h"

namespace tavlo::pocket {

PocketWindow& PocketWindow::shared() {
    static PocketWindow window(onboarding::MokuOnboardingGate::shared());
    return window;
}

PocketWindow::PocketWindow(onboarding::MokuOnboardingGate& gate) : gate_(gate) {}

void PocketWindow::show() {
    if (!gate_.isComplete()) return;
    if (!showPocket) {
        qCWarning(lcPocket) << "Dropped items wait for a drawer, but nothing shows the drawer library yet";
        return;
    }
    showPocket();
}

void PocketWindow::close(PocketStore& store) {
    store.discardPendingItems();
}

}  // namespace tavlo::pocket
