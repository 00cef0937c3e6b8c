#pragma once

#include <QLoggingCategory>
#include <functional>
#include <memory>

#include "platform/linux/GioModule.h"

// The parts of the module tavlo-desktop-gio, which its entry point hands out.
namespace tavlo::platform {

// The program's platform category; the module cannot reach the program's own.
Q_DECLARE_LOGGING_CATEGORY(lcGio)

SecretStore& libsecretItems();

bool bannersSettingAvailable();
bool bannersSettingShown();
bool setBannersShown(bool shown);

std::unique_ptr<NotificationMonitor> gdbusNotificationMonitor(QStringList rules, std::function<void()> called);

}  // namespace tavlo::platform
