#include "launcher/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "core/AtomicFile.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Preferences.h"
#include "core/StrictJson.h"
#include "core/Text.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/FirstRunItems.h"
#include "launcher/ItemCoding.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/XdgAutostartLoginItem.h"

namespace tavlo::launcher {
namespace {

std::optional<QList<Item>> readItems(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    try {
        return decodeItems(file.readAll());
    } catch (const core::JsonDecodeError& decodeError) {
        if (error) *error = decodeError.message();
        return std::nullopt;
    }
}

// The store never creates an overridden folder: when it is missing, the
// write fails (and is reported) instead.
core::FileResult writeInExistingFolder(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) return core::FileResult::failure(QStringLiteral("no folder at ") + folder);
    return core::writeFileAtomically(path, bytes);
}

// Letter case follows the interface language: Turkish pairs I with ı and İ
// with i, other languages pair I with i.
bool sameIgnoringCase(const QString& a, const QString& b) {
    if (core::Localization::shared().language() == u"tr") return core::turkishLower(a) == core::turkishLower(b);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

StoreServices StoreServices::forProcess() {
    return {StoreLocation::forProcess(),
            platform::LinuxWorkspace::shared(),
            platform::XdgAutostartLoginItem::shared(),
            platform::ApplicationFolders::fromEnvironment(),
            ApplicationCatalog::shared(),
            core::Preferences::shared(),
            core::systemClock(),
            core::systemScheduler()};
}

Store::Store(QObject* parent) : Store(StoreServices::forProcess(), parent) {}

Store::Store(StoreServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_opener(m_services.workspace) {
    m_launchAtLogin = m_services.loginItem.status() == platform::LoginItem::Status::Enabled;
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

void Store::setItems(QList<Item> items) {
    const bool changed = items != m_items;
    m_items = std::move(items);
    if (!m_isLoading) persist();
    if (changed) emit itemsChanged();
}

void Store::load() {
    m_isLoading = true;
    const StoreLocation& location = m_services.location;
    bool writeRecovered = false;
    if (!QFileInfo::exists(location.itemsPath)) {
        seed();
    } else {
        QString error;
        if (auto items = readItems(location.itemsPath, &error)) {
            setItems(std::move(*items));
        } else {
            qCWarning(lcLauncher).noquote() << QStringLiteral("items.json okunamadi: ") + error;
            const auto recovered = readItems(location.backupPath, nullptr);
            QFile::remove(location.backupPath);
            const bool damagedFileKept = QFile::rename(location.itemsPath, location.backupPath);
            setItems(recovered.value_or(QList<Item>()));
            // A recovered list that lived only in memory would be lost at the
            // next quit, and the next start would seed over it. The damaged
            // file is safe in the backup, so the list is written now.
            writeRecovered = damagedFileKept && !m_items.isEmpty();
        }
    }
    m_isLoading = false;
    if (writeRecovered) persist();
}

void Store::seed() {
    setItems(firstRunItems(m_services.applicationFolders));
    persist();
}

void Store::persist() {
    QString error;
    const auto bytes = encodeItems(m_items, &error);
    if (bytes) {
        const core::FileResult result = writeInExistingFolder(m_services.location.itemsPath, *bytes);
        if (result) return;
        error = result.error;
    }
    qCWarning(lcLauncher).noquote() << QStringLiteral("items.json yazilamadi: ") + error;
}

void Store::persistFolders() {
    if (writeInExistingFolder(m_services.location.foldersPath, encodeFolderNames(m_shortcutFolders))) return;
    // The folder change stays in memory; the token stays, so a pending clear may remove this text.
    setDropMessage(core::localized("Klasörler kaydedilemedi. Yeniden dene."));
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
    m_services.workspace.openUrl(QUrl::fromLocalFile(QFileInfo(m_services.location.itemsPath).absoluteFilePath()));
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
