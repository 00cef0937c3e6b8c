#include "launcher/StoreLocation.h"

#include <QDir>
#include <QFileInfo>

#include "base/DataDirectory.h"
#include "core/AtomicFile.h"
#include "core/Logging.h"

namespace tavlo::launcher {

StoreLocation StoreLocation::inFolder(const QString& folder, const QString& itemsFileName) {
    // An empty folder keeps the names bare, relative to the current directory.
    const auto inside = [&folder](const QString& name) {
        return folder.isEmpty() ? name : QDir(folder).filePath(name);
    };
    StoreLocation location;
    location.folder = folder;
    location.itemsPath = inside(itemsFileName);
    location.foldersPath = inside(QStringLiteral("shortcut-folders.json"));
    location.backupPath = location.itemsPath + QStringLiteral(".bak");
    return location;
}

QString StoreLocation::itemsFileName() const {
    return QFileInfo(itemsPath).fileName();
}

StoreLocation StoreLocation::resolve(const base::EnvironmentLookup& environment,
                                     const base::DeploymentConfig& deployment) {
    const QString overrideFileName = QStringLiteral("config.json");
    if (const auto variable = environment("TAVLO_DATA_DIR")) {
        return inFolder(QString::fromStdString(*variable), overrideFileName);
    }
    if (const auto configured = deployment.string(base::deployment_keys::kDataDirectory)) {
        return inFolder(QString::fromStdString(*configured), overrideFileName);
    }
    const auto dataDirectory = base::dataDirectory(environment, deployment);
    if (!dataDirectory) {
        qCWarning(lcLauncher) << "No home folder; the launcher keeps its files in the current directory";
        return inFolder(QString(), QStringLiteral("items.json"));
    }
    const QString folder = QString::fromStdString(dataDirectory->string());
    if (const core::FileResult created = core::createFolders(folder, core::FilePrivacy::Private); !created)
        qCWarning(lcLauncher).noquote() << "Cannot create the data folder:" << created.error;
    return inFolder(folder, QStringLiteral("items.json"));
}

const StoreLocation& StoreLocation::forProcess() {
    static const StoreLocation location = resolve(base::processEnvironment(), base::DeploymentConfig::current());
    return location;
}

}  // namespace tavlo::launcher
