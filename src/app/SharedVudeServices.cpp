// The vude's services of this process, on the Linux backends.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QLocale>
#include <QNetworkAccessManager>

#include "base/DeploymentConfig.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "core/ZiboLanguage.h"
#include "platform/ApplicationFolders.h"
#include "platform/linux/DesktopDoNotDisturb.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/NoSystemDockSettings.h"
#include "platform/linux/PortalDesktopSettings.h"
#include "platform/linux/QtLocationSource.h"
#include "vude/VudeVisibility.h"
#include "vude/ZiboDoNotDisturb.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudeApplications.h"
#include "vude/ZiboWeather.h"

namespace tavlo::vude {
namespace {

QUrl deploymentUrl(std::string_view key) {
    const auto value = base::DeploymentConfig::current().string(key);
    return QUrl(QString::fromStdString(value.value_or(std::string())));
}

}  // namespace

ZiboVudeAppearance& ZiboVudeAppearance::shared() {
    static auto* appearance =
        new ZiboVudeAppearance(core::Preferences::shared(), platform::PortalDesktopSettings::shared(),
                               ui::paintApplication, QCoreApplication::instance());
    return *appearance;
}

ZiboWeather& ZiboWeather::shared() {
    static auto* network = new QNetworkAccessManager(QCoreApplication::instance());
    static auto* location = new platform::QtLocationSource(QCoreApplication::instance());
    static auto* weather =
        new ZiboWeather({core::Preferences::shared(), core::processClock(), core::processScheduler(), *network,
                         *location, deploymentUrl("ZiboWeatherGeocodingURL"), deploymentUrl("ZiboWeatherForecastURL"),
                         [] { return core::ZiboLanguage::code(); },
                         [] { return QLocale().measurementSystem() == QLocale::ImperialUSSystem; }},
                        QCoreApplication::instance());
    return *weather;
}

ZiboDoNotDisturb& ZiboDoNotDisturb::shared() {
    // Kept for the life of the process: a switch may still run while the program quits.
    static auto* desktop =
        new platform::DesktopDoNotDisturb(QDBusConnection::sessionBus(), core::localized("Odak oturumu"));
    static auto* doNotDisturb = new ZiboDoNotDisturb(*desktop);
    return *doNotDisturb;
}

ZiboVudeApplications& ZiboVudeApplications::shared() {
    static auto* applications =
        new ZiboVudeApplications(core::Preferences::shared(), platform::LinuxWorkspace::shared(),
                                 platform::ApplicationFolders::fromEnvironment(), QCoreApplication::instance());
    return *applications;
}

VudeVisibility& VudeVisibility::shared() {
    static platform::NoSystemDockSettings dock;
    static auto* visibility = new VudeVisibility(core::Preferences::shared(), dock, QCoreApplication::instance());
    return *visibility;
}

}  // namespace tavlo::vude
