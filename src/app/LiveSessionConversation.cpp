#include "app/LiveSessionConversation.h"

#include "voice/live/ZiboLiveSession.h"

namespace tavlo::app {

using voice::live::ZiboLiveSession;

LiveSessionConversation::LiveSessionConversation(ZiboLiveSession& session, QObject* parent)
    : LiveConversation(parent), session_(session) {
    connect(&session_, &ZiboLiveSession::phaseChanged, this, &LiveConversation::changed);
}

bool LiveSessionConversation::isActive() const {
    return session_.isActive();
}

bool LiveSessionConversation::speaking() const {
    return session_.phase() == ZiboLiveSession::Phase::speaking;
}

void LiveSessionConversation::start() {
    session_.start();
}

void LiveSessionConversation::stop() {
    session_.stop();
}

// The conversation draws no ring around the island yet.
QWidget* LiveSessionConversation::makeRing(const QPainterPath&, bool, QWidget*) {
    return nullptr;
}

}  // namespace tavlo::app
