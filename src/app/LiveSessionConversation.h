#pragma once

#include "surfaces/LiveConversation.h"

namespace tavlo::voice::live {
class ZiboLiveSession;
}

namespace tavlo::app {

// The island's views start, stop and follow the realtime voice conversation.
class LiveSessionConversation : public surfaces::LiveConversation {
    Q_OBJECT
public:
    explicit LiveSessionConversation(voice::live::ZiboLiveSession& session, QObject* parent = nullptr);

    bool isActive() const override;
    bool speaking() const override;
    void start() override;
    void stop() override;
    QWidget* makeRing(const QPainterPath& shape, bool speaking, QWidget* parent) override;

private:
    voice::live::ZiboLiveSession& session_;
};

}  // namespace tavlo::app
