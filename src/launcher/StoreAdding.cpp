#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QStringDecoder>

#include <utility>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/ApplicationNames.h"
#include "launcher/Store.h"
#include "platform/FilePaths.h"

namespace tavlo::launcher {
namespace {

const QString kDesktopSuffix = QStringLiteral(".desktop");

bool isDesktopFile(const QString& path) {
    return path.endsWith(kDesktopSuffix, Qt::CaseInsensitive);
}

std::optional<QUrl> urlFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'/')) return QUrl::fromLocalFile(trimmed);
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}

}  // namespace

void Store::add() {
    setItems(m_items + QList<Item>{Item(core::localized("Yeni öğe"), item_types::kUrl, QStringLiteral("https://"))});
}

void Store::addApp(const QUrl& url) {
    const QString path = url.toLocalFile();
    setItems(m_items + QList<Item>{Item(ApplicationNames::names(path).name, item_types::kApp, path)});
}

void Store::addFile(const QUrl& url) {
    const QString path = url.toLocalFile();
    setItems(m_items + QList<Item>{Item(QFileInfo(path).fileName(), item_types::kFile, path)});
}

std::optional<QUrl> Store::droppedURL(const QVariant& object) {
    if (object.typeId() == QMetaType::QUrl) return object.toUrl();
    if (object.typeId() == QMetaType::QString) return urlFromText(object.toString());
    if (object.typeId() == QMetaType::QByteArray) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(object.toByteArray());
        if (decoder.hasError()) return std::nullopt;
        return urlFromText(text);
    }
    return std::nullopt;
}

bool Store::acceptDrop(const QMimeData& data, const QString& folder) {
    // Each dragged URL stands for one dropped object; plain text only counts
    // when the drag carries no URLs.
    QVariantList objects;
    for (const QUrl& url : data.urls()) objects.append(url);
    if (objects.isEmpty()) {
        const QString utf8Text = QStringLiteral("text/plain;charset=utf-8");
        if (data.hasFormat(utf8Text)) {
            objects.append(data.data(utf8Text));
        } else if (data.hasFormat(QStringLiteral("text/plain"))) {
            objects.append(data.data(QStringLiteral("text/plain")));
        }
    }
    if (objects.isEmpty()) return false;
    m_services.scheduler.nextTurn(this, [this, objects, folder] {
        QList<QUrl> urls;
        for (const QVariant& object : objects) {
            if (const auto url = droppedURL(object)) urls.append(*url);
        }
        addDroppedURLs(urls, folder);
    });
    return true;
}

void Store::addDroppedURLs(const QList<QUrl>& urls, const QString& folder) {
    int added = 0;
    int duplicates = 0;
    int skipped = 0;
    const std::optional<QString> group = folder == kAllFoldersLabel ? std::nullopt : std::optional<QString>(folder);
    QList<Item> items = m_items;
    for (const QUrl& url : urls) {
        Item entry;
        if (url.isLocalFile()) {
            const QString path = platform::resolvedPath(url.toLocalFile());
            if (!platform::pathExists(path)) {
                ++skipped;
                continue;
            }
            entry = isDesktopFile(path) && QFileInfo(path).isFile() && isTrustedEntry(url.toLocalFile(), path)
                        ? Item(ApplicationNames::names(path).name, item_types::kApp, path)
                        : Item(QFileInfo(path).fileName(), item_types::kFile, path);
        } else {
            const QString scheme = url.scheme().toLower();
            if ((scheme != u"https" && scheme != u"http") || url.host().isEmpty()) {
                ++skipped;
                continue;
            }
            entry = Item(url.host(), item_types::kUrl, url.toString(QUrl::FullyEncoded));
        }
        entry.group = group;
        const bool listed = std::any_of(items.cbegin(), items.cend(),
                                        [&](const Item& existing) { return namesSameThing(existing, entry); });
        if (listed) {
            ++duplicates;
        } else {
            items.append(entry);
            ++added;
        }
    }

    QStringList report;
    if (added > 0 && !saveOrKeep(std::move(items))) {
        // What the list shows is what the next start reads.
        report << core::localized("Başlatıcı listesi kaydedilemedi; bırakılanlar eklenmedi. Yeniden dene.");
        added = 0;
    }
    if (added > 0)
        report << core::localized("%lld öğe eklendi").replace(QStringLiteral("%lld"), QString::number(added));
    if (duplicates > 0) {
        report << core::localized("%lld öğe zaten menüde").replace(QStringLiteral("%lld"), QString::number(duplicates));
    }
    if (skipped > 0 || urls.isEmpty()) report << core::localized("Dosya, uygulama veya web bağlantısı bırakabilirsin");
    setDropMessage(report.join(QStringLiteral(" · ")));

    const QUuid token = QUuid::createUuid();
    m_dropMessageToken = token;
    m_services.scheduler.singleShot(kDropMessageLifetime, this, [this, token] {
        if (m_dropMessageToken == token) setDropMessage(std::nullopt);
    });
}

bool Store::saveOrKeep(QList<Item> items) {
    QList<Item> before = std::exchange(m_items, std::move(items));
    if (!writeItems()) {
        // The list and the file stay as they were, so the store has no fault of
        // its own to tell beyond the caller's report.
        m_items = std::move(before);
        return false;
    }
    keepSaveErrorTrue(true);
    emit itemsChanged();
    return true;
}

// Opening an application entry runs its command. A desktop entry from
// elsewhere (a download, an attachment) is taken as an application only when
// it lies in an applications folder or its owner made it executable, the mark
// desktops ask for before they start such a file. Any other one is kept as a
// file, which the desktop opens under its own rules.
bool Store::isTrustedEntry(const QString& droppedPath, const QString& resolvedPath) const {
    const platform::ApplicationFolders& folders = m_services.applicationFolders;
    return folders.holds(droppedPath) || folders.holds(resolvedPath) || QFileInfo(resolvedPath).isExecutable();
}

bool Store::namesSameThing(const Item& existing, const Item& added) const {
    if (existing.type == added.type && existing.value) {
        if (existing.type == item_types::kApp) {
            const auto path = resolvedAppPath(*existing.value);
            if (!path) return !added.value;
            return platform::resolvedPath(*path) == added.value;
        }
        if (existing.type == item_types::kFile) {
            return platform::resolvedPath(platform::expandLeadingTilde(*existing.value)) == added.value;
        }
    }
    return existing.type == added.type && existing.value == added.value;
}

std::optional<QString> Store::resolvedAppPath(const QString& value) const {
    if (value.startsWith(u'/')) return value;
    for (const QString& folder : m_services.applicationFolders.folders()) {
        // A value names an entry below the folder, never one beside it ("../x").
        const QString candidate = QDir::cleanPath(folder + u'/' + value + kDesktopSuffix);
        if (candidate.startsWith(folder + u'/') && QFileInfo::exists(candidate)) return candidate;
    }
    return m_services.applicationFolders.findById(value.endsWith(kDesktopSuffix) ? value : value + kDesktopSuffix);
}

std::optional<QUrl> Store::resolvedAppURL(const QString& value) const {
    const auto path = resolvedAppPath(value);
    if (!path) return std::nullopt;
    return QUrl::fromLocalFile(*path);
}

bool Store::isSaved(const Item& item) const {
    if (std::any_of(m_items.cbegin(), m_items.cend(), [&item](const Item& saved) { return saved.id == item.id; })) {
        return true;
    }
    if (item.type != item_types::kApp || !item.value) return false;
    const auto path = resolvedAppPath(*item.value);
    if (!path) return false;
    const QString target = platform::resolvedPath(*path);
    return std::any_of(m_items.cbegin(), m_items.cend(), [&](const Item& saved) {
        if (saved.type != item_types::kApp || !saved.value) return false;
        const auto savedPath = resolvedAppPath(*saved.value);
        return savedPath && platform::resolvedPath(*savedPath) == target;
    });
}

bool Store::pinApplication(const Item& item) {
    if (item.type != item_types::kApp || !item.value || isSaved(item)) return false;
    const auto path = resolvedAppPath(*item.value);
    if (!path) return false;
    const QString resolved = platform::resolvedPath(*path);
    if (!platform::pathExists(resolved)) return false;
    Item pinned = item;
    pinned.value = resolved;
    pinned.searchAliases.reset();
    setItems(m_items + QList<Item>{pinned});
    return true;
}

void Store::applyOnboardingFavorites() {
    const QStringList paths = core::profileChoices::favoriteAppPaths.read(m_services.preferences);
    QList<Item> favorites;
    QSet<QString> favoritePaths;
    for (const QString& path : paths) {
        const QString resolved = platform::resolvedPath(path);
        if (!isDesktopFile(resolved) || !platform::pathExists(resolved)) continue;
        const QList<Item>& installed = m_services.catalog.items();
        const auto listed = std::find_if(installed.cbegin(), installed.cend(),
                                         [&resolved](const Item& entry) { return entry.value == resolved; });
        favorites.append(listed != installed.cend()
                             ? *listed
                             : Item(ApplicationNames::names(resolved).name, item_types::kApp, resolved));
        favoritePaths.insert(resolved);
    }
    if (favorites.isEmpty()) return;

    QList<Item> items = favorites;
    for (const Item& item : m_items) {
        if (item.type == item_types::kApp && item.value) {
            const auto path = resolvedAppPath(*item.value);
            if (path && favoritePaths.contains(platform::resolvedPath(*path))) continue;
        }
        items.append(item);
    }
    setItems(std::move(items));
}

}  // namespace tavlo::launcher
