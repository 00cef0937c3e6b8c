#include "support/TemporaryEnvironment.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <stdexcept>

namespace tavlo::test {

namespace {

QString makeFolder(const QString& path, QFile::Permissions permissions = {}) {
    if (!QDir().mkpath(path)) throw std::runtime_error("cannot create test folder " + path.toStdString());
    if (permissions && !QFile::setPermissions(path, permissions))
        throw std::runtime_error("cannot set permissions of " + path.toStdString());
    return path;
}

// A folder without write access keeps its entries from a user other than root: a test's read-only folder, or a copy
// of one the program under test made with its permissions.
void letOwnerEmptyFolders(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // What stays unremovable is told by the removal that follows.
        std::error_code unchanged;
        if (it->is_directory(unchanged) && !it->is_symlink(unchanged))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, unchanged);
    }
}

}  // namespace

TemporaryEnvironment::TemporaryEnvironment() {
    if (!root_.isValid())
        throw std::runtime_error("cannot create a temporary folder: " + root_.errorString().toStdString());
    const QString home = homeDir();
    set("HOME", makeFolder(home).toUtf8());
    set("TAVLO_DATA_DIR", makeFolder(dataDir()).toUtf8());
    set("XDG_DATA_HOME", makeFolder(home + "/.local/share").toUtf8());
    set("XDG_CONFIG_HOME", makeFolder(home + "/.config").toUtf8());
    set("XDG_CACHE_HOME", makeFolder(home + "/.cache").toUtf8());
    set("XDG_STATE_HOME", makeFolder(home + "/.local/state").toUtf8());
    // Qt ignores a runtime folder that others can enter and falls back to a shared one.
    set("XDG_RUNTIME_DIR",
        makeFolder(path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner).toUtf8());
}

TemporaryEnvironment::~TemporaryEnvironment() {
    // By bytes: Qt's own removal stops at a name that is not valid text (a
    // test's Latin-1 file name) and leaves the whole folder behind.
    const std::filesystem::path root = QFile::encodeName(root_.path()).toStdString();
    std::error_code error;
    std::filesystem::remove_all(root, error);
    if (error) {
        letOwnerEmptyFolders(root);
        error.clear();
        std::filesystem::remove_all(root, error);
    }
    if (error) qWarning("cannot remove the test folder %s: %s", qPrintable(root_.path()), error.message().c_str());
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

QString TemporaryEnvironment::path() const {
    return root_.path();
}

QString TemporaryEnvironment::dataDir() const {
    return path() + "/data";
}

QString TemporaryEnvironment::homeDir() const {
    return path() + "/home";
}

void TemporaryEnvironment::set(const char* name, const QByteArray& value) {
    remember(name);
    qputenv(name, value);
}

void TemporaryEnvironment::unset(const char* name) {
    remember(name);
    qunsetenv(name);
}

void TemporaryEnvironment::remember(const char* name) {
    for (const auto& entry : saved_)
        if (entry.first == name) return;
    std::optional<QByteArray> previous;
    if (qEnvironmentVariableIsSet(name)) previous = qgetenv(name);
    saved_.emplace_back(name, std::move(previous));
}

}  // namespace tavlo::test
