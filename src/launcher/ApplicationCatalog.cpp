#include "launcher/ApplicationCatalog.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

#include "core/ProcessTime.h"
#include "core/Text.h"
#include "launcher/ApplicationNames.h"
#include "platform/ApplicationEntries.h"
#include "platform/BackgroundWork.h"
#include "platform/FilePaths.h"

namespace tavlo::launcher {
namespace {

struct Candidate {
    QString path;
    ApplicationNames::Names names;
    InstalledApplication application;
};

// What one reading of the entries found: the candidates sorted by name, and
// the same applications in the order the folders were walked.
struct Listing {
    QList<Candidate> byName;
    QList<InstalledApplication> inWalkOrder;
};

// Runs on a worker: reads every desktop entry once.
Listing buildListing(const QList<platform::ApplicationFile>& files, const QStringList& languages,
                     const QStringList& desktops) {
    Listing listing;
    QList<Candidate>& candidates = listing.byName;
    QHash<QString, qsizetype> taken;
    for (const platform::ApplicationFile& file : files) {
        const QString resolved = platform::resolvedPath(file.path);
        if (!resolved.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive)) continue;
        if (!QFileInfo(resolved).isFile() || platform::isInTrash(resolved)) continue;
        if (const auto seen = taken.constFind(resolved); seen != taken.cend()) {
            if (*seen >= 0) candidates[*seen].application.ids.append(file.id);
            continue;
        }
        const auto entry = platform::DesktopEntry::load(resolved);
        const bool listed = entry && platform::isUserFacing(*entry, desktops);
        taken.insert(resolved, listed ? candidates.size() : -1);
        if (!listed) continue;
        ApplicationNames::Names names = ApplicationNames::names(resolved, &*entry, languages);
        InstalledApplication application{
            {file.id}, entry->stringList(QStringLiteral("Categories")).value_or(QStringList()), names.name};
        candidates.append({resolved, std::move(names), std::move(application)});
    }
    listing.inWalkOrder.reserve(candidates.size());
    for (const Candidate& candidate : candidates) listing.inWalkOrder.append(candidate.application);
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return core::naturalCompare(a.names.name, b.names.name) < 0;
    });
    return listing;
}

// The nearest folder above `missing` that exists, and the path just below it
// on the way to `missing`; nothing when not even the root exists.
std::optional<std::pair<QString, QString>> nearestExisting(const QString& missing) {
    QString step = QDir::cleanPath(missing);
    for (QString above = QFileInfo(step).path(); above != step; step = above, above = QFileInfo(step).path()) {
        if (QFileInfo(above).isDir()) return std::pair{above, step};
    }
    return std::nullopt;
}

}  // namespace

ApplicationCatalog::ApplicationCatalog(platform::ApplicationFolders folders, core::Clock& clock, QObject* parent)
    : QObject(parent), m_folders(std::move(folders)), m_clock(clock) {
    refresh();
}

ApplicationCatalog& ApplicationCatalog::shared() {
    static ApplicationCatalog* catalog =
        new ApplicationCatalog(platform::ApplicationFolders::fromEnvironment(), core::processClock());
    return *catalog;
}

void ApplicationCatalog::refresh() {
    if (m_scanning) return;
    const std::chrono::milliseconds now = m_clock.uptime();
    if (m_lastScan && now - *m_lastScan <= kScanInterval) return;
    m_scanning = true;
    m_lastScan = now;
    scanFolders([this](FolderScan scan) {
        m_scanning = false;
        if (!takeScan(std::move(scan))) return;
        watch(m_foldersFound);
        publish();
    });
}

void ApplicationCatalog::indexChanged() {
    if (m_indexing) {
        m_indexAgain = true;
        return;
    }
    m_indexing = true;
    scanFolders([this](FolderScan scan) {
        m_indexing = false;
        if (takeScan(std::move(scan))) {
            // An entry written into a new subfolder before its watch began would
            // go unnoticed, so a new subfolder brings one more walk.
            if (watch(m_foldersFound)) m_indexAgain = true;
            publish();
        }
        if (std::exchange(m_indexAgain, false)) indexChanged();
    });
}

bool ApplicationCatalog::takeScan(FolderScan scan) {
    // Each walk sees every folder, user entries shadowing system ones, so the
    // latest walk alone is the truth; an older walk that ends later is stale.
    if (scan.started <= m_filesStarted) return false;
    m_filesStarted = scan.started;
    m_files = std::move(scan.files);
    m_foldersFound = std::move(scan.folders);
    m_awaited = std::move(scan.awaited);
    return true;
}

void ApplicationCatalog::folderChanged(const QString& path) {
    // A folder above a missing applications folder changes for many reasons;
    // only the folder on the way to it appearing is news here.
    if (!m_foldersFound.contains(path)) {
        const QStringList next = m_awaited.value(path);
        if (std::none_of(next.cbegin(), next.cend(), [](const QString& step) { return QFileInfo(step).isDir(); }))
            return;
    }
    indexChanged();
}

void ApplicationCatalog::scanFolders(std::function<void(FolderScan)> done) {
    platform::runInBackground(
        this,
        [folders = m_folders, started = ++m_scansStarted] {
            // Folders are listed before their entries, so that whatever appears
            // in a folder after the listing is still reported by its watch.
            FolderScan scan;
            scan.started = started;
            for (const QString& folder : folders.folders()) {
                if (!QFileInfo(folder).isDir()) {
                    if (const auto way = nearestExisting(folder)) scan.awaited[way->first].append(way->second);
                    continue;
                }
                scan.folders.append(folder);
                QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
                while (it.hasNext()) scan.folders.append(it.next());
            }
            scan.files = folders.scan();
            return scan;
        },
        std::move(done));
}

void ApplicationCatalog::publish() {
    const quint64 generation = ++m_publishGeneration;
    const QList<platform::ApplicationFile> files = m_files;
    platform::runInBackground(
        this,
        [files, languages = ApplicationNames::preferredLanguages(), desktops = platform::currentDesktops()] {
            return buildListing(files, languages, desktops);
        },
        [this, generation](const Listing& listing) {
            if (generation != m_publishGeneration) return;
            QList<Item> items;
            items.reserve(listing.byName.size());
            for (const Candidate& candidate : listing.byName) {
                QUuid& id = m_identities[candidate.path];
                if (id.isNull()) id = QUuid::createUuid();
                Item item(id, candidate.names.name, item_types::kApp, candidate.path);
                item.searchAliases = candidate.names.aliases;
                items.append(std::move(item));
            }
            m_items = std::move(items);
            m_applications = listing.inWalkOrder;
            m_listed = true;
            emit itemsChanged();
            if (!m_watcher) {
                m_watcher = new QFileSystemWatcher(this);
                connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ApplicationCatalog::folderChanged);
                // A folder's watch misses an entry rewritten in place; each entry's own watch sees it.
                connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &ApplicationCatalog::indexChanged);
                watch(m_foldersFound);
            }
            watchEntries(m_files);
        });
}

bool ApplicationCatalog::watch(const QStringList& folders) {
    if (!m_watcher) return false;
    const QStringList watched = m_watcher->directories();
    QStringList wanted = folders + m_awaited.keys();
    wanted.removeDuplicates();
    QStringList stale = watched;
    stale.removeIf([&wanted](const QString& folder) { return wanted.contains(folder); });
    if (!stale.isEmpty()) m_watcher->removePaths(stale);
    QStringList fresh = wanted;
    fresh.removeIf([&watched](const QString& folder) { return watched.contains(folder); });
    if (!fresh.isEmpty()) m_watcher->addPaths(fresh);
    return std::any_of(fresh.cbegin(), fresh.cend(),
                       [&folders](const QString& folder) { return folders.contains(folder); });
}

void ApplicationCatalog::watchEntries(const QList<platform::ApplicationFile>& files) {
    if (!m_watcher) return;
    const QStringList watchedFiles = m_watcher->files();
    const QSet<QString> watched(watchedFiles.cbegin(), watchedFiles.cend());
    QStringList added;
    for (const platform::ApplicationFile& file : files) {
        if (!watched.contains(file.path)) added.append(file.path);
    }
    // Batches still waiting are in this list again.
    addEntryWatches(++m_entryWatchRound, std::move(added));
}

void ApplicationCatalog::addEntryWatches(quint64 round, QStringList paths) {
    if (round != m_entryWatchRound || paths.isEmpty()) return;
    const qsizetype count = std::min(paths.size(), kEntryWatchBatch);
    m_watcher->addPaths(paths.first(count));
    paths.remove(0, count);
    if (paths.isEmpty()) return;
    QMetaObject::invokeMethod(
        this, [this, round, rest = std::move(paths)]() mutable { addEntryWatches(round, std::move(rest)); },
        Qt::QueuedConnection);
}

}  // namespace tavlo::launcher
