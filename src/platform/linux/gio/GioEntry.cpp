// The entry point of the module tavlo-desktop-gio (platform/linux/GioModule.h).
#include "platform/linux/gio/GioParts.h"

namespace tavlo::platform {
Q_LOGGING_CATEGORY(lcGio, "com.domren.tavlo.platform")
}  // namespace tavlo::platform

namespace {

using namespace tavlo::platform;

class GioParts : public GioModule {
public:
    SecretStore& secretItems() override { return libsecretItems(); }
    bool bannersSettingAvailable() override { return tavlo::platform::bannersSettingAvailable(); }
    bool bannersShown() override { return bannersSettingShown(); }
    bool showBanners(bool shown) override { return setBannersShown(shown); }
    std::unique_ptr<NotificationMonitor> notificationMonitor(QStringList rules, std::function<void()> called) override {
        return gdbusNotificationMonitor(std::move(rules), std::move(called));
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT GioModule* tavlo_desktop_gio() {
    static GioParts parts;
    return &parts;
}
