#pragma once

#include <QString>

#include <optional>

namespace tavlo::platform {

// tavlo's own entry among the programs the desktop starts at login.
class LoginItem {
public:
    enum class Status { NotRegistered, Enabled, RequiresApproval, NotFound };

    virtual ~LoginItem() = default;
    virtual Status status() const = 0;
    // Nullopt on success, else what went wrong.
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;
};

}  // namespace tavlo::platform
