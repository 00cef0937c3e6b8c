#include "launcher/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "core/AtomicFile.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Preferences.h"
#include "core/Published.h"
#include "core/StrictJson.h"
#include "core/Text.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/FirstRunItems.h"
#include "launcher/ItemCoding.h"

namespace tavlo::launcher {
namespace {

// The entries that decode, or nullopt with `error` set when the file cannot be
// read or holds no list at all.
std::optional<DecodedItems> readItems(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    try {
        return decodeItemsEntryByEntry(file.readAll());
    } catch (const core::JsonDecodeError& decodeError) {
        if (error) *error = decodeError.message();
        return std::nullopt;
    }
}

// The store's folder is created at the first write, so that the first start
// in a fresh data folder keeps its entries.
core::FileResult writeInDataFolder(const QString& path, const QByteArray& bytes) {
    return core::writeFileAtomically(path, bytes, core::FilePrivacy::Private);
}

// The copies of damaged items files kept so far, newest first: "<backup>.N", …, "<backup>".
QStringList keptCopiesNewestFirst(const QString& backupPath) {
    const QString firstFree = core::unusedBackupPath(backupPath);
    QStringList copies;
    for (int suffix = 0;; ++suffix) {
        const QString copy = suffix == 0 ? backupPath : QStringLiteral("%1.%2").arg(backupPath).arg(suffix);
        if (copy == firstFree) return copies;
        copies.prepend(copy);
    }
}

std::optional<QList<Item>> newestReadableCopy(const QString& backupPath) {
    for (const QString& copy : keptCopiesNewestFirst(backupPath)) {
        if (auto read = readItems(copy, nullptr)) return std::move(read->items);
    }
    return std::nullopt;
}

// What the user is told about an items file that did not read whole.
QString damagedListMessage(const std::optional<DecodedItems>& read, const core::FileResult& kept, const QString& copy) {
    QString message = read ? core::localized("Başlatıcıdaki %1 öğe okunamadı.").arg(read->unreadable.size())
                           : core::localized("Başlatıcı listesi okunamadı.");
    if (kept) message += QLatin1Char(' ') + core::localized("Hasarlı liste %1 olarak saklandı.").arg(copy);
    return message;
}

// Letter case follows the interface language: Turkish pairs I with ı and İ
// with i, other languages pair I with i.
bool sameIgnoringCase(const QString& a, const QString& b) {
    if (core::Localization::shared().language() == u"tr") return core::turkishLower(a) == core::turkishLower(b);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

Store::Store(StoreServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_opener(m_services.workspace) {
    core::removeStaleTemporaries(m_services.location.itemsPath);
    core::removeStaleTemporaries(m_services.location.foldersPath);
    const platform::LoginItem::Status login = m_services.loginItem.status();
    m_launchAtLogin = login == platform::LoginItem::Status::Enabled;
    m_launchAtLoginProgramMissing = login == platform::LoginItem::Status::NotFound;
    QFile foldersFile(m_services.location.foldersPath);
    if (foldersFile.open(QIODevice::ReadOnly)) {
        m_shortcutFolders = decodeFolderNames(foldersFile.readAll()).value_or(QStringList());
    }
    load();
}

QUrl Store::configURL() {
    return QUrl::fromLocalFile(StoreLocation::forProcess().itemsPath);
}
QUrl Store::foldersURL() {
    return QUrl::fromLocalFile(StoreLocation::forProcess().foldersPath);
}
QUrl Store::backupURL() {
    return QUrl::fromLocalFile(StoreLocation::forProcess().backupPath);
}

bool Store::setItems(QList<Item> items) {
    const bool changed = items != m_items;
    m_items = std::move(items);
    const bool saved = m_isLoading || persist();
    if (changed) emit itemsChanged();
    return saved;
}

void Store::load() {
    m_isLoading = true;
    const StoreLocation& location = m_services.location;
    bool writeRecovered = false;
    if (!QFileInfo::exists(location.itemsPath)) {
        seed();
    } else {
        QString error;
        std::optional<DecodedItems> read = readItems(location.itemsPath, &error);
        if (read && read->unreadable.isEmpty()) {
            setItems(std::move(read->items));
        } else {
            if (read) error = read->unreadable.join(QStringLiteral("; "));
            qCWarning(lcLauncher).noquote() << location.itemsFileName() + QStringLiteral(" okunamadi: ") + error;
            // The entries that decode stay; only a file that holds no list at
            // all falls back to the newest readable copy kept before.
            auto recovered = read ? std::optional(std::move(read->items)) : newestReadableCopy(location.backupPath);
            // Every damaged file is kept, beside the copies kept before it.
            const QString copy = core::unusedBackupPath(location.backupPath);
            const core::FileResult kept = core::moveAside(location.itemsPath, copy);
            if (!kept)
                qCWarning(lcLauncher).noquote()
                    << location.itemsFileName() + QStringLiteral(" yedeklenemedi: ") + kept.error;
            setItems(recovered.value_or(QList<Item>()));
            m_readReport = damagedListMessage(read, kept, copy);
            setDropMessage(m_readReport);
            // A recovered list that lived only in memory would be lost at the
            // next quit, and the next start would seed over it. The damaged
            // file is safe in the backup, so the list is written now.
            writeRecovered = kept && !m_items.isEmpty();
        }
    }
    m_isLoading = false;
    if (writeRecovered) persist();
}

void Store::seed() {
    // Reading every desktop entry takes far longer than a frame; the catalogue
    // reads them once, on a worker, and the first entries wait for its list.
    ApplicationCatalog& catalog = m_services.catalog;
    if (!catalog.hasListed()) {
        connect(&catalog, &ApplicationCatalog::itemsChanged, this, &Store::addFirstRunItems, Qt::SingleShotConnection);
        return;
    }
    addFirstRunItems();
    persist();
}

void Store::addFirstRunItems() {
    // What came into the list while the catalogue was reading (the onboarding's
    // favourites, the user's own entries) stays first, each application once.
    QList<Item> items = m_items;
    for (Item& item : firstRunItems(m_services.catalog.applications())) {
        if (!isSaved(item)) items.append(std::move(item));
    }
    setItems(std::move(items));
}

bool Store::persist() {
    return keepSaveErrorTrue(writeItems());
}

bool Store::keepSaveErrorTrue(bool written) {
    std::optional<QString> error;
    if (!written) {
        error = core::localized(
                    "Başlatıcı listesi kaydedilemedi; son değişiklikler bir sonraki açılışta olmayacak. "
                    "Diskte yer aç ya da %1 klasörünün yazılabilir olduğunu denetle.")
                    .arg(QFileInfo(m_services.location.itemsPath).absolutePath());
    }
    core::publish(*this, m_saveError, std::move(error), &Store::saveErrorChanged);
    return written;
}

bool Store::writeItems() {
    QString error;
    const auto bytes = encodeItems(m_items, &error);
    if (bytes) {
        const core::FileResult result = writeInDataFolder(m_services.location.itemsPath, *bytes);
        if (result) return true;
        error = result.error;
    }
    qCWarning(lcLauncher).noquote() << m_services.location.itemsFileName() + QStringLiteral(" yazilamadi: ") + error;
    return false;
}

void Store::persistFolders() {
    if (writeInDataFolder(m_services.location.foldersPath, encodeFolderNames(m_shortcutFolders))) return;
    // The folder change stays in memory; the token stays, so a pending clear may remove this text.
    setDropMessage(core::localized("Klasörler kaydedilemedi. Yeniden dene."));
}

void Store::tellFailure(const QString& message) {
    // A new token: a receipt's pending clear must not take the failure away with it.
    m_dropMessageToken = QUuid::createUuid();
    setDropMessage(message);
}

void Store::setDropMessage(std::optional<QString> message) {
    if (message == m_dropMessage) return;
    m_dropMessage = std::move(message);
    emit dropMessageChanged();
}

void Store::setShortcutFolders(QStringList folders) {
    if (folders == m_shortcutFolders) return;
    m_shortcutFolders = std::move(folders);
    emit shortcutFoldersChanged();
}

void Store::editConfigFile() {
    const QString path = QFileInfo(m_services.location.itemsPath).absoluteFilePath();
    m_services.workspace.openUrlTellingFailure(QUrl::fromLocalFile(path), this, [this, path] {
        tellFailure(
            core::localized("Başlatıcı listesi açılamadı: açacak bir uygulama bulunamadı ya da uygulama "
                            "açılırken hata verip kapandı. Liste %1 dosyasında; bir metin düzenleyiciyle açabilirsin.")
                .arg(path));
    });
}

QStringList Store::folderNames() const {
    QStringList names{kDefaultFolder};
    names << m_shortcutFolders;
    for (const Item& item : m_items) names << item.groupName();
    names.removeDuplicates();
    std::stable_sort(names.begin(), names.end(), core::naturalLess);
    return names;
}

std::optional<QString> Store::createShortcutFolder(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == kAllFoldersLabel) return std::nullopt;
    for (const QString& existing : folderNames()) {
        if (sameIgnoringCase(existing, trimmed)) return existing;
    }
    setShortcutFolders(m_shortcutFolders + QStringList{trimmed});
    persistFolders();
    return trimmed;
}

bool Store::renameShortcutFolder(const QString& from, const QString& to) {
    const QString trimmed = to.trimmed();
    if (from == kDefaultFolder || trimmed.isEmpty() || trimmed == kAllFoldersLabel) return false;
    for (const QString& existing : folderNames()) {
        if (existing != from && sameIgnoringCase(existing, trimmed)) return false;
    }
    QStringList folders = m_shortcutFolders;
    folders.removeAll(from);
    folders.append(trimmed);
    setShortcutFolders(std::move(folders));

    QList<Item> items = m_items;
    for (Item& item : items) {
        if (item.groupName() == from) item.group = trimmed;
    }
    setItems(std::move(items));
    persistFolders();
    return true;
}

void Store::removeShortcutFolder(const QString& name) {
    if (name == kDefaultFolder) return;
    QList<Item> items = m_items;
    for (Item& item : items) {
        if (item.groupName() == name) item.group.reset();
    }
    setItems(std::move(items));
    QStringList folders = m_shortcutFolders;
    folders.removeAll(name);
    setShortcutFolders(std::move(folders));
    persistFolders();
}

void Store::moveShortcuts(const QSet<QUuid>& ids, const QString& folder) {
    QList<Item> items = m_items;
    for (Item& item : items) {
        if (!ids.contains(item.id)) continue;
        if (folder == kAllFoldersLabel) {
            item.group.reset();
        } else {
            item.group = folder;
        }
    }
    setItems(std::move(items));
}

}  // namespace tavlo::launcher
