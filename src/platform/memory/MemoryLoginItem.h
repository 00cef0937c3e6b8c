#pragma once

#include "platform/LoginItem.h"

namespace tavlo::platform {

// A login item whose answers a test sets: the status a registration leads to,
// and an error to report instead.
class MemoryLoginItem : public LoginItem {
public:
    Status status() const override { return current; }
    std::optional<QString> registerItem() override {
        if (failure) return failure;
        current = statusAfterRegistering;
        return std::nullopt;
    }
    std::optional<QString> unregisterItem() override {
        if (failure) return failure;
        current = Status::NotRegistered;
        return std::nullopt;
    }

    Status current = Status::NotRegistered;
    Status statusAfterRegistering = Status::Enabled;
    std::optional<QString> failure;
};

}  // namespace tavlo::platform
