#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "base/DeploymentConfig.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "pocket/PocketStore.h"
#include "support/TemporaryEnvironment.h"
#include "support/Unremovable.h"

namespace tavlo::pocket {

// Writes a file (and its folders) and returns its path.
inline QString writeFile(const QString& path, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

using ::tavlo::test::Unremovable;

// A folder on another file system than the test's home (memory-backed
// /dev/shm), or an invalid one where there is none.
inline std::unique_ptr<QTemporaryDir> otherFileSystem(const QString& home) {
    struct stat shm {
    }, disk{};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(QFile::encodeName(home).constData(), &disk) != 0 ||
        shm.st_dev == disk.st_dev)
        return nullptr;
    auto folder = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tavlo-pocket-XXXXXX"));
    return folder->isValid() ? std::move(folder) : nullptr;
}

class RecordingLibrary : public PocketLibrary {
public:
    void show() override { ++shown; }
    int shown = 0;
};

// A drawer store over a temporary home: "pocket.json" in the data folder and
// the drawer folders under "Zibo" in the home, with a fake clock.
class PocketFixture : public ::testing::Test {
protected:
    ::tavlo::test::TemporaryEnvironment environment;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    RecordingLibrary library;
    QString storagePath = environment.dataDir() + QStringLiteral("/pocket.json");
    QString root = environment.homeDir() + QStringLiteral("/Zibo");

    PocketStoreServices services(bool managedFolders = true, FileMover mover = {}) {
        return {storagePath,
                managedFolders ? std::optional<QString>(root) : std::nullopt,
                *preferences,
                clock,
                clock,
                platform::ApplicationFolders({environment.homeDir() + QStringLiteral("/.local/share/applications")}),
                library,
                std::move(mover)};
    }
    std::unique_ptr<PocketStore> makeStore(bool managedFolders = true, FileMover mover = {}) {
        return std::make_unique<PocketStore>(services(managedFolders, std::move(mover)));
    }
    // A store without drawer folders, as a build with a foreign bundle identifier makes it.
    std::unique_ptr<PocketStore> makeUnmanagedStore() {
        base::DeploymentConfig foreign = base::DeploymentConfig::compiled();
        foreign.set(base::deployment_keys::kBundleIdentifier, std::string("org.example.other"));
        base::DeploymentConfig::overrideForTesting(foreign);
        auto store = makeStore(false);
        base::DeploymentConfig::clearOverrideForTesting();
        return store;
    }

    QString outside(const QString& name) { return writeFile(environment.path() + QStringLiteral("/outside/") + name); }
    QString drawerFolder(const QString& name) const { return root + u'/' + name; }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray storedBytes() const { return read(storagePath); }
    QString deviceID() const { return PocketStore::deviceID(*preferences); }

    // Makes every later write of the drawer file fail: a file takes the place of its folder.
    void breakStorage() {
        QDir(environment.dataDir()).removeRecursively();
        writeFile(environment.dataDir(), "in the way");
    }

    static QStringList values(const QList<PocketItem>& items) {
        QStringList list;
        for (const PocketItem& item : items) list << item.value;
        return list;
    }
};

}  // namespace tavlo::pocket
