#include <QFileInfo>

#include <algorithm>
#include <limits>

#include "core/Localization.h"
#include "core/Logging.h"
#include "launcher/Store.h"
#include "platform/FilePaths.h"

namespace tavlo::launcher {
namespace {

bool isLaunchable(const QString& type) {
    return type == item_types::kApp || type == item_types::kFile || type == item_types::kUrl;
}

std::optional<QUrl> openableUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return std::nullopt;
    return url;
}

bool isWebUrlWithHost(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// Said when the desktop had no opener for a file or an address, or the one it started failed at once.
QString openerFailure(const QString& name) {
    return core::localized(
               "“%1” açılamadı: açacak bir uygulama bulunamadı ya da uygulama açılırken hata verip kapandı.")
        .arg(name);
}

}  // namespace

void Store::open(const Item& item) {
    if (!item.value) return;
    const QString& value = *item.value;
    const QString name = item.name.isEmpty() ? value : item.name;
    if (item.type == item_types::kUrl) {
        const auto url = openableUrl(value);
        if (!url) {
            tellFailure(core::localized("“%1” açılamadı: adres geçerli değil.").arg(name));
            return;
        }
        m_services.workspace.openUrl(*url, this, launchVerdict(item, openerFailure(name)));
    } else if (item.type == item_types::kApp) {
        const auto application = resolvedAppURL(value);
        if (!application) {
            tellFailure(core::localized("“%1” açılamadı: uygulama bu bilgisayarda bulunamadı.").arg(name));
            return;
        }
        m_opener.open(
            *application, this,
            launchVerdict(item, core::localized("“%1” açılamadı: uygulama başlatılamadı ya da açılırken hata verip "
                                                "kapandı.")
                                    .arg(name)));
    } else if (item.type == item_types::kFile) {
        m_services.workspace.openUrl(QUrl::fromLocalFile(platform::expandLeadingTilde(value)), this,
                                     launchVerdict(item, openerFailure(name)));
    }
}

std::function<void(bool)> Store::launchVerdict(const Item& item, const QString& failure) {
    // A launch counts once the opener took the entry; one that ends with an error moments after its start did not.
    return [this, item, failure](bool opened) {
        if (opened)
            recordLaunch(item, m_services.clock.now());
        else
            tellFailure(failure);
    };
}

void Store::recordLaunch(const Item& item, const QDateTime& date) {
    if (!item.value || !isLaunchable(item.type)) return;
    auto stored = std::find_if(m_items.cbegin(), m_items.cend(), [&item](const Item& candidate) {
        return candidate.id == item.id && candidate.type == item.type && candidate.value == item.value;
    });
    if (stored == m_items.cend()) {
        stored = std::find_if(m_items.cbegin(), m_items.cend(), [&](const Item& candidate) {
            if (candidate.type != item.type || !candidate.value) return false;
            if (candidate.value == item.value) return true;
            return item.type == item_types::kApp && sameApplication(*candidate.value, *item.value);
        });
    }
    if (stored == m_items.cend()) return;

    QList<Item> items = m_items;
    Item& updated = items[stored - m_items.cbegin()];
    const qint64 count = updated.launchCount();
    updated.usage =
        ItemUsage{*updated.value, updated.type, count == std::numeric_limits<qint64>::max() ? count : count + 1, date};
    setItems(std::move(items));
}

bool Store::sameApplication(const QString& a, const QString& b) const {
    const auto first = resolvedAppPath(a);
    const auto second = resolvedAppPath(b);
    return first && second && platform::resolvedPath(*first) == platform::resolvedPath(*second);
}

bool Store::targetExists(const Item& item) const {
    if (!item.value || item.value->isEmpty()) return false;
    if (item.type == item_types::kApp) {
        const auto path = resolvedAppPath(*item.value);
        return path && platform::pathExists(*path);
    }
    if (item.type == item_types::kFile) return platform::pathExists(platform::expandLeadingTilde(*item.value));
    if (item.type == item_types::kUrl) return isWebUrlWithHost(*item.value);
    return false;
}

QList<Item> Store::frequentItems(int limit) const {
    if (limit <= 0) return {};
    QList<Item> existing;
    for (const Item& item : m_items) {
        if (targetExists(item)) existing.append(item);
    }
    // Stable, so entries alike in count and date keep their list order.
    std::stable_sort(existing.begin(), existing.end(), [](const Item& a, const Item& b) {
        if (a.launchCount() != b.launchCount()) return a.launchCount() > b.launchCount();
        const auto aDate = a.lastOpened();
        const auto bDate = b.lastOpened();
        if (aDate != bDate) return !bDate || (aDate && *aDate > *bDate);
        return false;
    });
    if (existing.size() > limit) existing.resize(limit);
    return existing;
}

QIcon Store::icon(const Item& item) {
    const QString key = item.type + u':' + item.value.value_or(QString());
    if (const auto cached = m_iconCache.constFind(key); cached != m_iconCache.constEnd()) return *cached;

    platform::Workspace& workspace = m_services.workspace;
    QIcon icon;
    if (item.type == item_types::kApp) {
        const auto path = item.value ? resolvedAppPath(*item.value) : std::nullopt;
        if (path) {
            icon = workspace.applicationIcon(*path);
            if (icon.isNull()) icon = workspace.fileIcon(*path);
        } else {
            icon = workspace.symbolIcon(platform::Workspace::Symbol::QuestionMark);
        }
    } else if (item.type == item_types::kUrl) {
        icon = workspace.symbolIcon(platform::Workspace::Symbol::Globe);
    } else if (item.type == item_types::kFile) {
        const QString path = platform::expandLeadingTilde(item.value.value_or(QString()));
        icon = platform::pathExists(path) ? workspace.fileIcon(path)
                                          : workspace.symbolIcon(platform::Workspace::Symbol::QuestionMark);
    }
    if (!icon.isNull()) m_iconCache.insert(key, icon);
    return icon;
}

void Store::deleteItems(const QSet<int>& positions) {
    QList<Item> items;
    for (int index = 0; index < m_items.size(); ++index) {
        if (!positions.contains(index)) items.append(m_items[index]);
    }
    setItems(std::move(items));
}

void Store::deleteItem(const QUuid& id) {
    QList<Item> items = m_items;
    items.removeIf([&id](const Item& item) { return item.id == id; });
    setItems(std::move(items));
}

void Store::move(const QSet<int>& sources, int destination) {
    QList<Item> moved;
    QList<Item> rest;
    int insertAt = std::clamp(destination, 0, int(m_items.size()));
    for (int index = 0; index < m_items.size(); ++index) {
        if (sources.contains(index)) {
            moved.append(m_items[index]);
            if (index < destination) --insertAt;
        } else {
            rest.append(m_items[index]);
        }
    }
    insertAt = std::clamp(insertAt, 0, int(rest.size()));
    for (qsizetype i = 0; i < moved.size(); ++i) rest.insert(insertAt + i, moved[i]);
    setItems(std::move(rest));
}

void Store::setLaunchAtLogin(bool enabled) {
    platform::LoginItem& loginItem = m_services.loginItem;
    if (const auto error = enabled ? loginItem.registerItem() : loginItem.unregisterItem()) {
        qCWarning(lcLauncher).noquote() << QStringLiteral("Login item hatasi: ") + *error;
    }
    const platform::LoginItem::Status status = loginItem.status();
    const bool now = status == platform::LoginItem::Status::Enabled;
    const bool missing = status == platform::LoginItem::Status::NotFound;
    if (now == m_launchAtLogin && missing == m_launchAtLoginProgramMissing) return;
    m_launchAtLogin = now;
    m_launchAtLoginProgramMissing = missing;
    emit launchAtLoginChanged();
}

}  // namespace tavlo::launcher
