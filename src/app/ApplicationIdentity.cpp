#include "app/ApplicationIdentity.h"

#include <QApplication>

#include "base/DeploymentConfig.h"
#include "core/Localization.h"
#include "core/QtTranslations.h"

namespace tavlo::app {

QString productName() {
    return QStringLiteral("Zibo");
}

void setUpApplicationIdentity() {
    const auto& deployment = base::DeploymentConfig::current();
    // The program's name keeps its folders (configuration, data, caches) where they are.
    QApplication::setApplicationName(QStringLiteral("tavlo"));
    QApplication::setApplicationDisplayName(productName());
    QApplication::setOrganizationDomain(QString::fromStdString(deployment.bundleIdentifier()));
    QApplication::setApplicationVersion(QString::fromStdString(deployment.version()));
    core::useQtTranslations(core::Localization::shared().language());
}

}  // namespace tavlo::app
