#pragma once

#include <exception>

#include "platform/ShareableContent.h"

namespace tavlo::platform {

// Content a test lays out by hand; `refused` or `failure` makes every read fail.
class MemoryShareableContent : public ShareableContentSource {
public:
    QCoro::Task<ShareableContent> read() override {
        ++reads;
        if (refused) throw ShareableContentError();
        if (failure) std::rethrow_exception(failure);
        // A copy: returning the member itself would let the task move it away.
        ShareableContent copy = content;
        co_return copy;
    }

    ShareableContent content;
    bool refused = false;
    // Thrown by every read when set: a failure other than a refusal.
    std::exception_ptr failure;
    int reads = 0;
};

}  // namespace tavlo::platform
