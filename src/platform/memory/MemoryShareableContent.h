#pragma once

#include "platform/ShareableContent.h"

namespace tavlo::platform {

// Content a test lays out by hand; `refused` makes every read fail.
class MemoryShareableContent : public ShareableContentSource {
public:
    QCoro::Task<ShareableContent> read() override {
        ++reads;
        if (refused) throw ShareableContentError();
        // A copy: returning the member itself would let the task move it away.
        ShareableContent copy = content;
        co_return copy;
    }

    ShareableContent content;
    bool refused = false;
    int reads = 0;
};

}  // namespace tavlo::platform
