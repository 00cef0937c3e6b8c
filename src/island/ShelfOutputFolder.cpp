#include "island/ShelfOutputFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <cerrno>
#include <cstring>

#include "core/Logging.h"

namespace tavlo::island {
namespace {

const QString kRuntimeFolderName = QStringLiteral("velnar-shelf");
const QString kTemporaryFolderPattern = QStringLiteral("velnar-shelf-XXXXXX");

constexpr mode_t kGroupAndOthers = S_IRWXG | S_IRWXO;

// A real folder (not a link) of this user that nobody else may enter.
bool isPrivateFolder(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & kGroupAndOthers) == 0;
}

// "velnar-shelf" in the runtime folder, made 0700 when missing. An existing
// one must be a folder of this user; its mode is narrowed to 0700.
std::optional<QString> runtimeFolder(const QString& runtime) {
    const QString folder = QDir(runtime).filePath(kRuntimeFolderName);
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) == 0) return folder;
    if (errno != EEXIST) {
        qCWarning(lcApp) << "The shelf's folder cannot be made:" << folder << std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
        qCWarning(lcApp) << "The shelf's folder is not this user's own folder; it is not used:" << folder;
        return std::nullopt;
    }
    if ((status.st_mode & kGroupAndOthers) != 0 && ::chmod(name.constData(), 0700) != 0) return std::nullopt;
    return folder;
}

// One fresh folder per process in the temporary folder; made again when the
// temporary folder changed or the folder went.
std::optional<QString> temporaryFolder() {
    static QMutex lock;
    static QString made;
    const QMutexLocker locker(&lock);
    const QString temporary = QDir::tempPath();
    if (!made.isEmpty() && QFileInfo(made).path() == temporary && isPrivateFolder(made)) return made;
    QByteArray pattern = QFile::encodeName(QDir(temporary).filePath(kTemporaryFolderPattern));
    if (!::mkdtemp(pattern.data())) {
        qCWarning(lcApp) << "The shelf's temporary folder cannot be made in" << temporary << std::strerror(errno);
        return std::nullopt;
    }
    made = QFile::decodeName(pattern);
    return made;
}

}  // namespace

std::optional<QString> shelfOutputFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime)) return runtimeFolder(runtime);
    return temporaryFolder();
}

}  // namespace tavlo::island
