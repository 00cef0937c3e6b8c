#pragma once

#include "surfaces/LiveConversation.h"

namespace tavlo::surfaces {

// Until the realtime voice conversation is built: nothing runs, a start is
// logged and changes nothing, and there is no ring.
class PlaceholderLiveConversation : public LiveConversation {
    Q_OBJECT
public:
    using LiveConversation::LiveConversation;

    bool isActive() const override { return false; }
    bool speaking() const override { return false; }
    void start() override;
    void stop() override {}
    QWidget* makeRing(const QPainterPath&, bool, QWidget*) override { return nullptr; }
};

}  // namespace tavlo::surfaces
