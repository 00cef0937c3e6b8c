#include "app/ApplicationIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/WindowTitles.h"
#include "base/DeploymentConfig.h"
#include "core/Localization.h"
#include "core/QtTranslations.h"

namespace tavlo::app {

QString productName() {
    return QStringLiteral("Zibo");
}

QString entryTitle() {
    return QStringLiteral("Zibo Vude");
}

QString desktopEntryName() {
    return QString::fromStdString(base::DeploymentConfig::current().bundleIdentifier());
}

QString installedIconFolder() {
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/icons"));
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

void setUpApplicationIdentity() {
    const auto& deployment = base::DeploymentConfig::current();
    // The program's name keeps its folders (configuration, data, caches) where they are.
    QApplication::setApplicationName(QStringLiteral("tavlo"));
    // Not Qt's application display name: Qt would add it to titles that name the product already.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        nameTheProductInEveryWindowTitle(productName());
    QApplication::setOrganizationDomain(QString::fromStdString(deployment.bundleIdentifier()));
    QApplication::setApplicationVersion(QString::fromStdString(deployment.version()));
    QGuiApplication::setDesktopFileName(desktopEntryName());
    core::useQtTranslations(core::Localization::shared().language());
}

}  // namespace tavlo::app
