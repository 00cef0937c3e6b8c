#include "surfaces/PlaceholderLiveConversation.h"

#include "core/Logging.h"

namespace tavlo::surfaces {

void PlaceholderLiveConversation::start() {
    qCInfo(lcLive) << "No realtime voice conversation is built yet; the start is ignored.";
}

}  // namespace tavlo::surfaces
