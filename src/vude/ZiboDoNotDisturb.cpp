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

void ZiboDoNotDisturb::start() {
    run(true);
}

void ZiboDoNotDisturb::end() {
    run(false);
}

void ZiboDoNotDisturb::waitForDone() {
    worker_.waitForDone();
}

void ZiboDoNotDisturb::run(bool on) {
    worker_.start([this, on] {
        if (switch_.available()) switch_.setOn(on);
    });
}

}  // namespace tavlo::vude
