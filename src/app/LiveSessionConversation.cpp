#include "app/LiveSessionConversation.h"

#include "core/ProcessTime.h"
#include "voice/live/ZiboLiveRing.h"
#include "voice/live/ZiboLiveSession.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::app {

using voice::live::ZiboLiveRing;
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

QWidget* LiveSessionConversation::makeRing(const QPainterPath& shape, bool speaking, QWidget* parent) {
    auto* ring = new ZiboLiveRing(shape, core::processClock(), core::processScheduler(), parent);
    ring->setSpeaking(speaking);
    vude::ZiboVudeAppearance& appearance = vude::ZiboVudeAppearance::shared();
    ring->setReduceMotion(appearance.reduceMotion());
    connect(&appearance, &vude::ZiboVudeAppearance::reduceMotionChanged, ring,
            [ring, &appearance] { ring->setReduceMotion(appearance.reduceMotion()); });
    return ring;
}

}  // namespace tavlo::app
