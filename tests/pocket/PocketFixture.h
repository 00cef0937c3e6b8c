#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "base/DeploymentConfig.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "pocket/PocketStore.h"
#include "support/RefusedFacility.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::pocket {

// Writes a file (and its folders) and returns its path.
inline QString writeFile(const QString& path, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// A file that cannot be removed while this lives: immutable where the file
// system and the user allow it, else in a folder without write access (which
// holds only for users other than root). held() tells whether either worked.
class Unremovable {
public:
    explicit Unremovable(QString path) : path_(std::move(path)) {
        if (setImmutable(true)) {
            immutable_ = true;
        } else if (::geteuid() != 0) {
            readOnlyFolder_ = QFileInfo(path_).absolutePath();
            ::chmod(QFile::encodeName(readOnlyFolder_).constData(), 0555);
        }
    }
    ~Unremovable() {
        if (immutable_) setImmutable(false);
        if (!readOnlyFolder_.isEmpty()) ::chmod(QFile::encodeName(readOnlyFolder_).constData(), 0755);
    }
    Unremovable(const Unremovable&) = delete;
    Unremovable& operator=(const Unremovable&) = delete;

    bool held() const { return immutable_ || !readOnlyFolder_.isEmpty(); }
    // Why it is not held, from `chattr +i`, which makes the same request of the kernel: root without
    // CAP_LINUX_IMMUTABLE (a container's default) or a file system without the attribute.
    QString refusal() const {
        const QString facility = QStringLiteral(
            "an unremovable file (chattr +i: CAP_LINUX_IMMUTABLE and a file "
            "system that keeps the attribute; a read-only folder holds only for "
            "a user other than root)");
        const QString refused =
            test::refusedFacility(facility, QStringLiteral("chattr"), {QStringLiteral("+i"), path_});
        if (!refused.isEmpty()) return refused;
        // The program could not tell (or made it where this could not): the kernel's own answer says why.
        setImmutable(false);
        return facility + QStringLiteral(" refused here: ") + QString::fromLocal8Bit(std::strerror(setError_));
    }

private:
    bool setImmutable(bool on) const {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            setError_ = errno;
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (!done) setError_ = errno;
        ::close(fd);
        return done;
    }

    QString path_;
    bool immutable_ = false;
    mutable int setError_ = 0;
    QString readOnlyFolder_;
};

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
