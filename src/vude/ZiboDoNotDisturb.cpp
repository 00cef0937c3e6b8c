#include "vude/ZiboDoNotDisturb.h"

#include <QDBusConnection>

#include "core/Localization.h"
#include "platform/linux/DesktopDoNotDisturb.h"

namespace tavlo::vude {

ZiboDoNotDisturb& ZiboDoNotDisturb::shared() {
    // Kept for the life of the process: a switch may still run while the program quits.
    static auto* desktop =
        new platform::DesktopDoNotDisturb(QDBusConnection::sessionBus(), core::localized("Odak oturumu"));
    static auto* doNotDisturb = new ZiboDoNotDisturb(*desktop);
    return *doNotDisturb;
}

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
