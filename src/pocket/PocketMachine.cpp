#include "pocket/PocketMachine.h"

#include <QDir>
#include <QFileInfo>

#include "core/Text.h"
#include "platform/DesktopEntry.h"
#include "platform/FilePaths.h"

namespace tavlo::pocket {
namespace {

constexpr int kTextGraphemes = 100000;

}  // namespace

std::optional<QString> PocketMachine::applicationID(const QString& path) const {
    if (!isApplicationPath(path) || !QFileInfo(path).isFile()) return std::nullopt;
    const auto entry = platform::DesktopEntry::load(path);
    if (!entry || entry->type() != QLatin1String("Application")) return std::nullopt;
    for (const QString& folder : applications.folders()) {
        const QString prefix = QDir::cleanPath(folder) + u'/';
        if (!path.startsWith(prefix)) continue;
        QString id = path.mid(prefix.size());
        id.replace(u'/', u'-');
        return id;
    }
    // A launcher elsewhere (on the desktop) stands for the installed application of its file name.
    const QString id = QFileInfo(path).fileName();
    if (applications.findById(id)) return id;
    return std::nullopt;
}

std::optional<PocketItem> PocketMachine::itemFromUrl(const QUrl& url, const QDateTime& now) const {
    if (url.isLocalFile()) {
        const QString path = QDir::cleanPath(url.toLocalFile());
        if (!platform::pathExists(path)) return std::nullopt;
        PocketItem item = PocketItem::made(PocketItem::Kind::File, path, now);
        item.fileDeviceID = deviceID;
        item.applicationID = applicationID(path);
        if (item.applicationID) item.value = applications.findById(*item.applicationID).value_or(path);
        return item;
    }
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        return std::nullopt;
    }
    return PocketItem::made(PocketItem::Kind::Url, url.toString(QUrl::FullyEncoded), now);
}

std::optional<PocketItem> PocketMachine::itemFromText(const QString& text, const QDateTime& now) const {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        if (auto item = itemFromUrl(url, now)) {
            // A typed address keeps its letters as the user wrote them.
            if (item->kind == PocketItem::Kind::Url) item->value = trimmed;
            return item;
        }
    }
    return PocketItem::made(PocketItem::Kind::Text, core::graphemePrefix(trimmed, kTextGraphemes), now);
}

std::optional<QString> PocketMachine::localPath(const PocketItem& item) const {
    if (item.applicationID) return applications.findById(*item.applicationID);
    if (item.localLocations) {
        const auto here = item.localLocations->constFind(deviceID);
        if (here != item.localLocations->constEnd()) return *here;
    }
    if (item.fileDeviceID && *item.fileDeviceID != deviceID) return std::nullopt;
    return item.value;
}

std::optional<QString> PocketMachine::movablePath(const PocketItem& item) const {
    if (item.kind != PocketItem::Kind::File || item.applicationID) return std::nullopt;
    if (item.fileDeviceID != deviceID) return std::nullopt;
    const auto path = localPath(item);
    if (!path || isApplicationPath(*path)) return std::nullopt;
    return path;
}

}  // namespace tavlo::pocket
