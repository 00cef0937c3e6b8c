#include "onboarding/welcome/FavoriteChoices.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimeZone>
#include <algorithm>

#include "core/Text.h"
#include "platform/DesktopEntry.h"

namespace tavlo::onboarding::welcome {

FavoriteChoices::FavoriteChoices(platform::ApplicationFolders folders, QStringList flatpakRoots)
    : folders_(std::move(folders)) {
    for (const QString& root : flatpakRoots) {
        const QString apps = QDir::cleanPath(root + QStringLiteral("/app"));
        flatpakApps_ << apps;
        const QString canonical = QFileInfo(apps).canonicalFilePath();
        if (!canonical.isEmpty() && canonical != apps) flatpakApps_ << canonical;
    }
}

FavoriteChoices FavoriteChoices::fromEnvironment() {
    return FavoriteChoices(platform::ApplicationFolders::fromEnvironment(),
                           {QStringLiteral("/var/lib/flatpak"), platform::xdgDataHome() + QStringLiteral("/flatpak")});
}

bool FavoriteChoices::inApplicationPlace(const QString& resolved) const {
    if (folders_.holds(resolved)) return true;
    return std::any_of(flatpakApps_.cbegin(), flatpakApps_.cend(),
                       [&resolved](const QString& apps) { return resolved.startsWith(apps + u'/'); });
}

QString FavoriteChoices::key(const QString& asFound, const QString& resolved) const {
    // The desktop-file id: the path below its applications folder, folders joined by "-".
    for (const QString& folder : folders_.folders()) {
        for (const QString& root : {folder, QFileInfo(folder).canonicalFilePath()}) {
            if (!root.isEmpty() && asFound.startsWith(root + u'/'))
                return asFound.mid(root.size() + 1).replace(u'/', u'-');
        }
    }
    // A flatpak's exported entry is named by its id.
    if (!folders_.holds(resolved) && inApplicationPlace(resolved)) return QFileInfo(resolved).fileName();
    return resolved;
}

bool FavoriteChoices::offerable(const QString& resolved) {
    const QDateTime modified = QFileInfo(resolved).lastModified();
    const auto cached = verdicts_.constFind(resolved);
    if (cached != verdicts_.constEnd() && cached->modified == modified) return cached->offerable;
    bool valid = false;
    if (const auto entry = platform::DesktopEntry::load(resolved)) {
        valid = entry->type() == u"Application" &&
                !entry->string(QStringLiteral("Name")).value_or(QString()).isEmpty() &&
                !entry->boolean(QStringLiteral("Hidden")).value_or(false) &&
                !entry->boolean(QStringLiteral("NoDisplay")).value_or(false);
    }
    verdicts_.insert(resolved, {modified, valid});
    return valid;
}

const QString& FavoriteChoices::lowered(const QString& name) {
    auto found = lowered_.constFind(name);
    if (found == lowered_.constEnd()) found = lowered_.insert(name, core::turkishLower(name));
    return *found;
}

QList<launcher::Item> FavoriteChoices::offered(const QList<launcher::Item>& catalogue, const QString& search) {
    const QString query = core::turkishLower(search.trimmed());
    QSet<QString> seen;
    QList<launcher::Item> offers;
    for (const launcher::Item& item : catalogue) {
        if (!item.value) continue;
        const QString resolved = QFileInfo(*item.value).canonicalFilePath();
        if (resolved.isEmpty() || !inApplicationPlace(resolved) || !QFileInfo(resolved).isFile()) continue;
        if (!offerable(resolved)) continue;
        // Claimed before the search is asked: a later entry with this id stays out even when only it matches.
        const QString id = key(QDir::cleanPath(*item.value), resolved);
        if (seen.contains(id)) continue;
        seen.insert(id);
        if (!query.isEmpty() && !lowered(item.name).contains(query)) continue;
        offers.append(item);
    }
    // The catalogue comes sorted this way already, and then the offers are too.
    const auto byName = [](const launcher::Item& a, const launcher::Item& b) {
        return core::naturalLess(a.name, b.name);
    };
    if (!std::is_sorted(offers.begin(), offers.end(), byName)) std::stable_sort(offers.begin(), offers.end(), byName);
    return offers;
}

}  // namespace tavlo::onboarding::welcome
