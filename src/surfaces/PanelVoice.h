#pragma once

namespace tavlo::surfaces {

// What the open panel's live-chat button asks of the conversation hub.
class PanelVoice {
public:
    virtual ~PanelVoice() = default;
    virtual bool loadingOlderHistory() const = 0;
    virtual void cancel() = 0;
    virtual void syncHistory(bool force) = 0;
};

}  // namespace tavlo::surfaces
