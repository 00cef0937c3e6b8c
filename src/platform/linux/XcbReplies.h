#pragma once

#include <cstdlib>
#include <memory>

namespace tavlo::platform {

// xcb hands every reply over as malloc'd memory for the caller to free.
struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;

template <typename Reply>
XcbReply<Reply> owned(Reply* reply) {
    return XcbReply<Reply>(reply);
}

}  // namespace tavlo::platform
