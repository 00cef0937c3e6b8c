#include "onboarding/welcome/FavoriteChoices.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimeZone>
#include <algorithm>

#include "core/Text.h"
#include "platform/DesktopEntry.h"

namespace tavlo::onboarding::welcome {
namespace {

// Entry paths with links resolved, each folder's links read once in one offer: most entries are plain files in a
// few folders, and resolving every one in full reads a link per folder level. Kept only for one offer.
class EntryResolver {
public:
    // The entry with every link resolved, or empty when its folder or link leads nowhere; it may be no file.
    QFileInfo resolved(const QString& path) {
        const QFileInfo asFound(path);
        const QString name = asFound.fileName();
        if (name.isEmpty() || name == u"." || name == u"..") return existing(asFound.canonicalFilePath());
        const QString folder = asFound.path();
        auto found = folders_.constFind(folder);
        if (found == folders_.constEnd()) found = folders_.insert(folder, QFileInfo(folder).canonicalFilePath());
        if (found->isEmpty()) return {};
        const QFileInfo inside(found->endsWith(u'/') ? *found + name : *found + u'/' + name);
        if (inside.isSymLink()) return existing(inside.canonicalFilePath());
        return inside;
    }

private:
    static QFileInfo existing(const QString& canonical) {
        return canonical.isEmpty() ? QFileInfo() : QFileInfo(canonical);
    }

    QHash<QString, QString> folders_;
};

}  // namespace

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

QStringList FavoriteChoices::folderRoots() const {
    QStringList roots;
    for (const QString& folder : folders_.folders()) {
        roots << folder + u'/';
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty() && canonical != folder) roots << canonical + u'/';
    }
    return roots;
}

bool FavoriteChoices::inFolder(const QStringList& roots, const QString& resolved) {
    return std::any_of(roots.cbegin(), roots.cend(),
                       [&resolved](const QString& root) { return resolved.startsWith(root); });
}

bool FavoriteChoices::inFlatpak(const QString& resolved) const {
    return std::any_of(flatpakApps_.cbegin(), flatpakApps_.cend(),
                       [&resolved](const QString& apps) { return resolved.startsWith(apps + u'/'); });
}

QString FavoriteChoices::key(const QStringList& roots, const QString& asFound, const QString& resolved) const {
    // The desktop-file id: the path below its applications folder, folders joined by "-".
    for (const QString& root : roots) {
        if (asFound.startsWith(root)) return asFound.mid(root.size()).replace(u'/', u'-');
    }
    // A flatpak's exported entry is named by its id.
    if (!inFolder(roots, resolved) && inFlatpak(resolved)) return QFileInfo(resolved).fileName();
    return resolved;
}

bool FavoriteChoices::offerable(const QFileInfo& resolved) {
    const QDateTime modified = resolved.lastModified();
    const QString path = resolved.filePath();
    const auto cached = verdicts_.constFind(path);
    if (cached != verdicts_.constEnd() && cached->modified == modified) return cached->offerable;
    bool valid = false;
    if (const auto entry = platform::DesktopEntry::load(path)) {
        valid = entry->type() == u"Application" &&
                !entry->string(QStringLiteral("Name")).value_or(QString()).isEmpty() &&
                !entry->boolean(QStringLiteral("Hidden")).value_or(false) &&
                !entry->boolean(QStringLiteral("NoDisplay")).value_or(false);
    }
    verdicts_.insert(path, {modified, valid});
    return valid;
}

const QString& FavoriteChoices::lowered(const QString& name) {
    auto found = lowered_.constFind(name);
    if (found == lowered_.constEnd()) found = lowered_.insert(name, core::turkishLower(name));
    return *found;
}

QList<launcher::Item> FavoriteChoices::offered(const QList<launcher::Item>& catalogue, const QString& search) {
    const QString query = core::turkishLower(search.trimmed());
    const QStringList roots = folderRoots();
    EntryResolver resolver;
    QSet<QString> seen;
    QList<launcher::Item> offers;
    for (const launcher::Item& item : catalogue) {
        if (!item.value) continue;
        const QFileInfo entry = resolver.resolved(*item.value);
        const QString resolved = entry.filePath();
        if (resolved.isEmpty() || !(inFolder(roots, resolved) || inFlatpak(resolved))) continue;
        if (!entry.isFile() || !offerable(entry)) continue;
        // Claimed before the search is asked: a later entry with this id stays out even when only it matches.
        const QString id = key(roots, QDir::cleanPath(*item.value), resolved);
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
