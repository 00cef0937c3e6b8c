#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavlo::platform {

// A desktop entry file found in an applications folder. The id is its path
// below that folder with "/" turned into "-" ("kde/konsole.desktop" is
// "kde-konsole.desktop"); it names the application the way a bundle
// identifier does.
struct ApplicationFile {
    QString id;
    QString path;

    friend bool operator==(const ApplicationFile&, const ApplicationFile&) = default;
};

// The XDG applications folders in precedence order: the user's data home
// first, then each system data folder. An entry in an earlier folder shadows
// every entry with the same id in later ones.
class ApplicationFolders {
public:
    explicit ApplicationFolders(QStringList folders);
    // $XDG_DATA_HOME/applications, then $XDG_DATA_DIRS/applications, read now.
    static ApplicationFolders fromEnvironment();

    const QStringList& folders() const { return m_folders; }

    // Every .desktop file once per id, shadowed ids left out: folder after
    // folder, and within a folder by relative path. Hidden files and the
    // contents of linked folders are skipped; linked files are kept.
    QList<ApplicationFile> scan() const;

    // The file the id names, looked up as the Desktop Entry rules map ids to paths.
    std::optional<QString> findById(const QString& desktopId) const;

    // The path lies inside one of the folders, at any depth.
    bool holds(const QString& path) const;

private:
    QStringList m_folders;
};

// XDG base directories, with the XDG defaults and relative
// values ignored.
QString xdgDataHome();
QStringList xdgDataDirs();
QString xdgConfigHome();
QStringList xdgConfigDirs();

}  // namespace tavlo::platform
