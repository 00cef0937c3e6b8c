#include "vude/ZiboDoNotDisturb.h"

#include "platform/DoNotDisturbSwitch.h"

namespace tavlo::vude {

ZiboDoNotDisturb::ZiboDoNotDisturb(platform::DoNotDisturbSwitch& desktopSwitch) : switch_(desktopSwitch) {
    worker_.setMaxThreadCount(1);
    worker_.setObjectName(QStringLiteral("ZiboDoNotDisturb"));
}

ZiboDoNotDisturb::~ZiboDoNotDisturb() {
    worker_.waitForDone();
}

bool ZiboDoNotDisturb::ready() const {
    return switch_.available();
}

void ZiboDoNotDisturb::start(std::optional<bool> wasOn, std::function<void(bool wasOn)> found) {
    worker_.start([this, wasOn, found = std::move(found)] {
        if (!switch_.available()) return;
        if (const std::optional<bool> before = switch_.switchOn(wasOn)) found(*before);
    });
}

void ZiboDoNotDisturb::end() {
    worker_.start([this] {
        if (switch_.available()) switch_.switchOff();
    });
}

void ZiboDoNotDisturb::putBack(bool wasOn) {
    worker_.start([this, wasOn] {
        if (switch_.available()) switch_.putBack(wasOn);
    });
}

void ZiboDoNotDisturb::waitForDone() {
    worker_.waitForDone();
}

}  // namespace tavlo::vude
