#include "vude/ZiboDoNotDisturb.h"

#include "platform/DoNotDisturbSwitch.h"

namespace tavlo::vude {

ZiboDoNotDisturb::ZiboDoNotDisturb(platform::DoNotDisturbSwitch& desktopSwitch) : switch_(desktopSwitch) {
    worker_.setMaxThreadCount(1);
    worker_.setObjectName(QStringLiteral("ZiboDoNotDisturb"));
    switch_.watchAvailability([this] { worker_.start([this] { followServer(); }); });
}

ZiboDoNotDisturb::~ZiboDoNotDisturb() {
    switch_.watchAvailability(nullptr);
    worker_.waitForDone();
}

bool ZiboDoNotDisturb::ready() const {
    return switch_.available();
}

void ZiboDoNotDisturb::start(std::optional<bool> wasOn, std::function<void(bool wasOn)> found) {
    ask([this, wasOn, found = std::move(found)] {
        held_ = found;
        if (const std::optional<bool> before = switch_.switchOn(wasOn)) found(*before);
    });
}

void ZiboDoNotDisturb::end() {
    ask([this] {
        held_ = nullptr;
        switch_.switchOff();
    });
}

void ZiboDoNotDisturb::putBack(bool wasOn, std::function<void()> applied) {
    ask([this, wasOn, applied = std::move(applied)] {
        if (switch_.putBack(wasOn)) applied();
    });
}

void ZiboDoNotDisturb::waitForDone() {
    worker_.waitForDone();
}

void ZiboDoNotDisturb::ask(std::function<void()> step) {
    worker_.start([this, step = std::move(step)]() mutable {
        waiting_.push_back(std::move(step));
        makeWaiting();
    });
}

void ZiboDoNotDisturb::followServer() {
    makeWaiting();
    // A session that holds Do Not Disturb keeps it on whichever server shows the notifications now.
    if (!waiting_.empty() || !held_) return;
    if (const std::optional<bool> before = switch_.switchOn(std::nullopt)) held_(*before);
}

void ZiboDoNotDisturb::makeWaiting() {
    if (waiting_.empty() || !switch_.available()) return;
    while (!waiting_.empty()) {
        const std::function<void()> step = std::move(waiting_.front());
        waiting_.pop_front();
        step();
    }
}

}  // namespace tavlo::vude
