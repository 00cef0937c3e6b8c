#include "app/ApplicationCatalog.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "app/ApplicationNames.h"
#include "core/Text.h"
#include "platform/ApplicationEntries.h"
#include "platform/BackgroundWork.h"
#include "platform/FilePaths.h"

namespace tavlo::app {
namespace {

struct Candidate {
    QString path;
    ApplicationNames::Names names;
};

// Runs on a worker: reads every desktop entry once.
QList<Candidate> buildCandidates(const QList<platform::ApplicationFile>& files, const QStringList& languages,
                                 const QStringList& desktops) {
    QList<Candidate> candidates;
    QSet<QString> taken;
    for (const platform::ApplicationFile& file : files) {
        const QString resolved = platform::resolvedPath(file.path);
        if (!resolved.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive)) continue;
        if (!QFileInfo(resolved).isFile()) continue;
        if (taken.contains(resolved)) continue;
        taken.insert(resolved);
        const auto entry = platform::DesktopEntry::load(resolved);
        if (!entry || !platform::isUserFacing(*entry, desktops)) continue;
        candidates.append({resolved, ApplicationNames::names(resolved, &*entry, languages)});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return core::naturalCompare(a.names.name, b.names.name) < 0;
    });
    return candidates;
}

}  // namespace

ApplicationCatalog::ApplicationCatalog(platform::ApplicationFolders folders, core::Clock& clock, QObject* parent)
    : QObject(parent), m_folders(std::move(folders)), m_clock(clock) {
    refresh();
}

ApplicationCatalog& ApplicationCatalog::shared() {
    static ApplicationCatalog* catalog =
        new ApplicationCatalog(platform::ApplicationFolders::fromEnvironment(), core::systemClock());
    return *catalog;
}

void ApplicationCatalog::refresh() {
    if (m_scanning) return;
    const std::chrono::milliseconds now = m_clock.uptime();
    if (m_lastScan && now - *m_lastScan <= kScanInterval) return;
    m_scanning = true;
    m_lastScan = now;
    scanFolders([this](const QList<platform::ApplicationFile>& files) {
        m_scanned = files;
        m_scanning = false;
        publish();
    });
}

void ApplicationCatalog::indexChanged() {
    if (m_indexing) {
        m_indexAgain = true;
        return;
    }
    m_indexing = true;
    watchFolders();
    scanFolders([this](const QList<platform::ApplicationFile>& files) {
        m_indexed = files;
        m_indexing = false;
        publish();
        if (std::exchange(m_indexAgain, false)) indexChanged();
    });
}

void ApplicationCatalog::scanFolders(std::function<void(const QList<platform::ApplicationFile>&)> done) {
    platform::runInBackground(
        this, [folders = m_folders] { return folders.scan(); }, std::move(done));
}

void ApplicationCatalog::publish() {
    const quint64 generation = ++m_publishGeneration;
    const QList<platform::ApplicationFile> files = m_scanned + m_indexed;
    platform::runInBackground(
        this,
        [files, languages = ApplicationNames::preferredLanguages(), desktops = platform::currentDesktops()] {
            return buildCandidates(files, languages, desktops);
        },
        [this, generation](const QList<Candidate>& candidates) {
            if (generation != m_publishGeneration) return;
            QList<Item> items;
            items.reserve(candidates.size());
            for (const Candidate& candidate : candidates) {
                QUuid& id = m_identities[candidate.path];
                if (id.isNull()) id = QUuid::createUuid();
                Item item(id, candidate.names.name, item_types::kApp, candidate.path);
                item.searchAliases = candidate.names.aliases;
                items.append(std::move(item));
            }
            m_items = std::move(items);
            emit itemsChanged();
            if (!m_watcher) {
                m_watcher = new QFileSystemWatcher(this);
                connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ApplicationCatalog::indexChanged);
                watchFolders();
            }
        });
}

// Every existing applications folder and its subfolders; new subfolders join
// as they appear. Folders that do not exist yet are not watched.
void ApplicationCatalog::watchFolders() {
    if (!m_watcher) return;
    QStringList folders;
    for (const QString& folder : m_folders.folders()) {
        if (!QFileInfo(folder).isDir()) continue;
        folders.append(folder);
        QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) folders.append(it.next());
    }
    const QStringList watched = m_watcher->directories();
    folders.removeIf([&watched](const QString& folder) { return watched.contains(folder); });
    if (!folders.isEmpty()) m_watcher->addPaths(folders);
}

}  // namespace tavlo::app
