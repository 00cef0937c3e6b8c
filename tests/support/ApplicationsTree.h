#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <stdexcept>

#include "support/TemporaryEnvironment.h"

namespace tavlo::test {

// Applications folders for desktop-entry tests inside a TemporaryEnvironment:
// the user's ($XDG_DATA_HOME/applications) and one system folder, which
// XDG_DATA_DIRS names alone so the machine's own applications stay out.
// XDG_CONFIG_DIRS and XDG_CURRENT_DESKTOP are pointed at the fixture too.
class ApplicationsTree {
public:
    explicit ApplicationsTree(TemporaryEnvironment& environment)
        : userFolder_(environment.homeDir() + "/.local/share/applications"),
          systemData_(environment.path() + "/system-data"),
          systemConfig_(environment.path() + "/system-config") {
        environment.set("XDG_DATA_DIRS", systemData_.toUtf8());
        environment.set("XDG_CONFIG_DIRS", systemConfig_.toUtf8());
        environment.set("XDG_CURRENT_DESKTOP", "TestDesktop");
        QDir().mkpath(userFolder_);
        QDir().mkpath(systemFolder());
    }

    QString userFolder() const { return userFolder_; }
    QString systemFolder() const { return systemData_ + "/applications"; }
    QString systemConfigFolder() const { return systemConfig_; }

    // A minimal application entry with extra lines appended.
    static QByteArray entry(const QString& name, const QString& extraLines = {}) {
        return ("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n" + extraLines).toUtf8();
    }

    // The home a first run is walked through in: Telegram and an editor in the
    // user's folder, a mail program in the system's. Returns the editor's entry.
    QString writeFirstRunApplications() const {
        write(userFolder() + "/org.telegram.desktop.desktop", entry("Telegram Desktop"));
        write(systemFolder() + "/org.example.Mail.desktop", entry("Posta"));
        return write(userFolder() + "/org.example.Editor.desktop", entry("Editör"));
    }

    // Writes the file, creating its folders, and returns its path.
    static QString write(const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            throw std::runtime_error("cannot write " + path.toStdString());
        }
        return path;
    }

private:
    QString userFolder_;
    QString systemData_;
    QString systemConfig_;
};

}  // namespace tavlo::test
