#pragma once

#include <QString>

#include <optional>

#include "pocket/DrawerNotices.h"

namespace tavlo::pocket {

// What the drawers have to say on their error line: the last change's
// failure, which each change clears or replaces, then the standing notices,
// which no change of the drawers takes away.
class DrawerMessages {
public:
    const std::optional<QString>& error() const { return error_; }
    void setError(const std::optional<QString>& error) { error_ = error; }
    void tell(const QString& source, const QString& text) { notices_.tell(source, text); }
    void withdraw(const QString& source) { notices_.withdraw(source); }
    void clearNotices() { notices_.clear(); }

    // The error, then each notice, a line each; nullopt when there is nothing to say.
    std::optional<QString> line() const;

    friend bool operator==(const DrawerMessages&, const DrawerMessages&) = default;

private:
    std::optional<QString> error_;
    DrawerNotices notices_;
};

}  // namespace tavlo::pocket
