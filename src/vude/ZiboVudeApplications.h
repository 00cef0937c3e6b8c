#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

#include "core/PreferenceKey.h"
#include "launcher/ApplicationOpener.h"
#include "platform/ApplicationFolders.h"

class QWidget;

namespace tavlo::core {
class Preferences;
}
namespace tavlo::platform {
class Workspace;
}
namespace tavlo::pocket {
class PocketStore;
}

namespace tavlo::vude {

// One application pinned to the vude. On this desktop an application is its
// desktop entry: the desktop-file id stands for the bundle identifier.
struct ZiboVudeApplication {
    // The desktop-file id, or the entry's clean path when it lies outside the applications folders.
    QString id;
    QString path;
    QString name;
    std::optional<QString> bundleID;

    bool operator==(const ZiboVudeApplication&) const = default;
};

// The applications pinned to the vude, in the user's order, stored as the
// bytes of a JSON array. A stored list that cannot be read
// is kept untouched for the rest of the run: nothing overwrites it. Each
// change is all-or-nothing with its write. Main thread.
class ZiboVudeApplications : public QObject {
    Q_OBJECT

public:
    static const core::PreferenceKey<QByteArray> key;

    static ZiboVudeApplications& shared();
    ZiboVudeApplications(core::Preferences& preferences, platform::Workspace& workspace,
                         platform::ApplicationFolders folders, QObject* parent = nullptr);

    const QList<ZiboVudeApplication>& applications() const { return applications_; }
    // The last error for the user; empty when none.
    QString error() const { return error_; }

    // Pins the desktop entry at `url`; true when it is pinned now (also when it was already).
    bool add(const QUrl& url);
    bool contains(const QUrl& url) const;
    void remove(const QString& id);
    // Swaps the entry with the one `offset` places away; nothing when either is missing.
    void move(const QString& id, int offset);
    // Moves the applications pinned in the drawers into the vude and unpins them there.
    void migratePinnedApplications(pocket::PocketStore& drawers);
    // Lets the user choose entries in a file dialog that does not block.
    void chooseApplications(QWidget* parent = nullptr);
    void open(const ZiboVudeApplication& application);
    // The installed entry of its desktop-file id when there is one, else its recorded path.
    QString location(const ZiboVudeApplication& application) const;
    // The icon of the entry as installed now (at location()); null when the
    // entry names none the desktop has, and views then draw kApplicationSymbol.
    QIcon icon(const ZiboVudeApplication& application) const;
    static const QString kApplicationSymbol;
    platform::Workspace& workspace() const { return workspace_; }

signals:
    void applicationsChanged();
    void errorChanged();

private:
    // The id an entry is pinned under, or none when `path` is no existing desktop entry file.
    std::optional<QString> idOf(const QString& path) const;
    bool save(const QList<ZiboVudeApplication>& applications);
    void setError(const QString& error);

    core::Preferences& preferences_;
    platform::Workspace& workspace_;
    platform::ApplicationFolders folders_;
    launcher::ApplicationOpener opener_;
    QList<ZiboVudeApplication> applications_;
    QString error_;
    bool readable_ = true;
};

}  // namespace tavlo::vude
