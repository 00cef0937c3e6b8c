#include "surfaces/HubPanelVoice.h"

#include "voice/MokuVoice.h"

namespace tavlo::surfaces {

bool HubPanelVoice::loadingOlderHistory() const {
    return hub_.loadingOlderHistory();
}

void HubPanelVoice::cancel() {
    hub_.cancel();
}

void HubPanelVoice::syncHistory(bool force) {
    hub_.syncHistory(force);
}

}  // namespace tavlo::surfaces
