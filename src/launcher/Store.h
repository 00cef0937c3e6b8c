#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <functional>
#include <optional>

#include "core/Clock.h"
#include "launcher/ApplicationOpener.h"
#include "launcher/Item.h"
#include "launcher/StoreLocation.h"
#include "platform/ApplicationFolders.h"
#include "platform/LoginItem.h"
#include "platform/Workspace.h"

class QMimeData;

namespace tavlo::core {
class Preferences;
}

namespace tavlo::launcher {

class ApplicationCatalog;

// What the store works with; tests hand in fakes.
struct StoreServices {
    StoreLocation location;
    platform::Workspace& workspace;
    platform::LoginItem& loginItem;
    platform::ApplicationFolders applicationFolders;
    ApplicationCatalog& catalog;
    core::Preferences& preferences;
    core::Clock& clock;
    core::Scheduler& scheduler;

    // The process's own: its file location, desktop, login item, catalogue and
    // preferences; the shell builds them.
    static StoreServices forProcess();
};

// The launcher store: the one list of launcher entries and shortcut folders,
// kept in the items file and the folders file. Every change of the entries
// writes the whole items file at once; every folder operation writes the
// folders file. Main thread only.
class Store : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kDropMessageLifetime{5};

    // Reads the folders file, then the items file. With no items file, the
    // first-run entries are added once the catalogue has listed the
    // applications (at once when it has), after whatever the list holds by then.
    explicit Store(StoreServices services, QObject* parent = nullptr);

    // The files of this process's store (decided once per process).
    static QUrl configURL();
    static QUrl foldersURL();
    static QUrl backupURL();

    // --- the list and its files
    const QList<Item>& items() const { return m_items; }
    // Replaces the list and writes the items file (nothing is written while
    // loading); false when the file could not take it. The list in memory
    // keeps the change either way.
    bool setItems(QList<Item> items);
    // The status line about the last drop or folder operation, an entry or the
    // items file that did not open, or an items file that did not read whole
    // at start.
    const std::optional<QString>& dropMessage() const { return m_dropMessage; }
    // What the start found in an items file that did not read whole: how many
    // entries were lost and where the damaged file is kept. Never changes after
    // the start, so whoever shows it later still has it.
    const std::optional<QString>& readReport() const { return m_readReport; }
    // Why the items file is behind the list: set by a save the file could not
    // take, nullopt again once a save succeeds.
    const std::optional<QString>& saveError() const { return m_saveError; }
    bool launchAtLogin() const { return m_launchAtLogin; }
    // The autostart entry is there but starts a program that no longer is (a moved or removed copy of tavlo).
    bool launchAtLoginProgramMissing() const { return m_launchAtLoginProgramMissing; }
    // The folders the user created, in creation or renaming order.
    const QStringList& shortcutFolders() const { return m_shortcutFolders; }
    // Opens the items file with the application the desktop associates with it;
    // the status line says so when none took it.
    void editConfigFile();

    // --- shortcut folders
    // "Genel", the created folders and every entry's folder, sorted as the file manager sorts.
    QStringList folderNames() const;
    // The folder's name as stored, or nullopt when refused ("Tümü" or blank).
    std::optional<QString> createShortcutFolder(const QString& name);
    bool renameShortcutFolder(const QString& from, const QString& to);
    void removeShortcutFolder(const QString& name);
    // Puts the entries into the folder; "Tümü" takes them out of every folder.
    void moveShortcuts(const QSet<QUuid>& ids, const QString& folder);

    // --- launching, usage and frequent entries
    // Opens the entry's target and, once the opener took it, records a launch;
    // the status line says so when it did not open, at once or when the opener
    // ended with an error moments after its start.
    void open(const Item& item);
    void recordLaunch(const Item& item, const QDateTime& date);
    // The entries whose target exists, most launched first.
    QList<Item> frequentItems(int limit) const;
    // The entry's small icon; null for separators and unknown kinds.
    QIcon icon(const Item& item);
    void deleteItems(const QSet<int>& positions);
    void deleteItem(const QUuid& id);
    // Moves the entries so they stand before the entry at `destination`
    // (the end when it equals the number of entries), keeping their order.
    void move(const QSet<int>& sources, int destination);
    void setLaunchAtLogin(bool enabled);

    // --- adding entries and drops
    void add();
    void addApp(const QUrl& url);
    void addFile(const QUrl& url);
    // A URL from a dropped object: a URL as it is, text or UTF-8 data as a path
    // (when it starts with "/") or an address.
    static std::optional<QUrl> droppedURL(const QVariant& object);
    // Takes the drag's file URLs, addresses or UTF-8 text; false when it
    // offers none. The entries are added on the next turn of the main loop.
    bool acceptDrop(const QMimeData& data, const QString& folder = kDefaultFolder);
    void addDroppedURLs(const QList<QUrl>& urls, const QString& folder = kDefaultFolder);
    // The desktop entry an application value names: an absolute path, a path
    // below an applications folder without ".desktop", or a desktop-file id.
    std::optional<QUrl> resolvedAppURL(const QString& value) const;
    bool isSaved(const Item& item) const;
    bool pinApplication(const Item& item);
    // Puts the applications chosen during onboarding at the top of the list.
    void applyOnboardingFavorites();

signals:
    void itemsChanged();
    void dropMessageChanged();
    // Saves began to fail, or one succeeded again: one notice a fault, however
    // many saves fail meanwhile.
    void saveErrorChanged();
    void launchAtLoginChanged();
    void shortcutFoldersChanged();

private:
    void load();
    void seed();
    void addFirstRunItems();
    // Writes the list and keeps saveError() true to what the file holds.
    bool persist();
    bool writeItems();
    bool keepSaveErrorTrue(bool written);
    // Takes the list when the items file takes it; otherwise keeps the list as it was.
    bool saveOrKeep(QList<Item> items);
    void persistFolders();
    void setDropMessage(std::optional<QString> message);
    // Shows the failure on the status line until another message takes its place.
    void tellFailure(const QString& message);
    // What an opener's verdict on the entry does: records the launch, or tells `failure`.
    std::function<void(bool)> launchVerdict(const Item& item, const QString& failure);
    void setShortcutFolders(QStringList folders);
    std::optional<QString> resolvedAppPath(const QString& value) const;
    bool sameApplication(const QString& a, const QString& b) const;
    bool namesSameThing(const Item& existing, const Item& added) const;
    bool isTrustedEntry(const QString& droppedPath, const QString& resolvedPath) const;
    bool targetExists(const Item& item) const;

    StoreServices m_services;
    ApplicationOpener m_opener;
    QList<Item> m_items;
    std::optional<QString> m_dropMessage;
    std::optional<QString> m_readReport;
    std::optional<QString> m_saveError;
    QUuid m_dropMessageToken = QUuid::createUuid();
    bool m_launchAtLogin = false;
    bool m_launchAtLoginProgramMissing = false;
    bool m_isLoading = false;
    QStringList m_shortcutFolders;
    QHash<QString, QIcon> m_iconCache;
};

}  // namespace tavlo::launcher
