#pragma once

#include <QSet>
#include <optional>

#include "platform/GlobalHotKey.h"

namespace tavlo::platform {

// A hot key that a test presses by hand; combinations put in `taken` belong
// to another program and are refused.
class MemoryGlobalHotKey : public GlobalHotKey {
public:
    bool grab(HotKeyCombination combination) override {
        release();
        ++grabs_;
        if (noDisplay || taken.contains(combination.modifiers)) return false;
        held_ = combination;
        return true;
    }
    void release() override { held_.reset(); }
    bool displayReachable() override { return !noDisplay; }
    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

    // Modifier sets another program holds.
    QSet<int> taken;
    // No display answers: every grab is refused.
    bool noDisplay = false;
    const std::optional<HotKeyCombination>& held() const { return held_; }
    int grabs() const { return grabs_; }
    bool hasHandler() const { return bool(handler_); }
    // The user presses the held combination.
    void press() {
        if (held_ && handler_) handler_();
    }

private:
    std::optional<HotKeyCombination> held_;
    std::function<void()> handler_;
    int grabs_ = 0;
};

}  // namespace tavlo::platform
