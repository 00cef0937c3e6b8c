#pragma once

#include "surfaces/PanelVoice.h"

namespace tavlo::voice {
class MokuVoice;
}

namespace tavlo::surfaces {

// The open panel's hub: the conversation hub itself.
class HubPanelVoice : public PanelVoice {
public:
    explicit HubPanelVoice(voice::MokuVoice& hub) : hub_(hub) {}

    bool loadingOlderHistory() const override;
    void cancel() override;
    void syncHistory(bool force) override;

private:
    voice::MokuVoice& hub_;
};

}  // namespace tavlo::surfaces
