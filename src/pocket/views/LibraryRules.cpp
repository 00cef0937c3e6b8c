#include "pocket/views/LibraryRules.h"

#include <QFileInfo>

#include <algorithm>

#include "core/Localization.h"
#include "core/Text.h"

namespace tavlo::pocket::views {
namespace {

bool drawerExists(const QList<PocketDrawer>& drawers, const QString& id) {
    return std::any_of(drawers.begin(), drawers.end(), [&](const PocketDrawer& drawer) { return drawer.id == id; });
}

// The path without its last component, as a file's folder: "/a/b.txt" is "/a", "/b" is "/".
QString folderOfPath(QString path) {
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// Only a whole leading home folder becomes "~": "/home/al/x" is "~/x", "/home/alice" stays.
QString abbreviatingHome(const QString& path, QString home) {
    while (home.size() > 1 && home.endsWith(u'/')) home.chop(1);
    if (home.isEmpty() || home == QLatin1String("/") || !path.startsWith(home)) return path;
    if (path.size() == home.size()) return QStringLiteral("~");
    if (path.at(home.size()) != u'/') return path;
    return u'~' + path.mid(home.size());
}

}  // namespace

QString drawerOf(const std::optional<QString>& drawerID, const QList<PocketDrawer>& drawers) {
    if (drawerID && drawerExists(drawers, *drawerID)) return *drawerID;
    return kInboxDrawerID;
}

QList<PocketItem> orderedItems(const QList<PocketItem>& items, const QString& drawerID) {
    QList<PocketItem> pinned;
    QList<PocketItem> rest;
    for (const PocketItem& item : items) {
        if (item.drawer() != drawerID) continue;
        (item.isPinned() ? pinned : rest).append(item);
    }
    return pinned + rest;
}

int drawerCount(const QList<PocketItem>& items, const QString& drawerID) {
    return int(
        std::count_if(items.begin(), items.end(), [&](const PocketItem& item) { return item.drawer() == drawerID; }));
}

bool containsIgnoringCase(const QString& text, const QString& needle) {
    if (needle.isEmpty()) return true;
    if (text.size() < needle.size()) return false;
    return core::turkishLower(text).contains(core::turkishLower(needle));
}

bool ItemSearch::matches(const PocketItem& item, const QString& search) {
    if (search.isEmpty()) return true;
    if (search != search_) {
        search_ = search;
        lowerSearch_ = core::turkishLower(search);
    }
    auto found = texts_.find(item.id);
    if (found == texts_.end() || found->kind != item.kind || found->value != item.value ||
        found->displayName != item.displayName) {
        if (texts_.size() >= kMostKept) texts_.clear();
        found = texts_.insert(item.id, {item.kind, item.value, item.displayName, core::turkishLower(item.title()),
                                        core::turkishLower(item.value)});
    }
    return found->lowerTitle.contains(lowerSearch_) || found->lowerValue.contains(lowerSearch_);
}

QList<PocketItem> libraryItems(const QList<PocketItem>& items, const QList<PocketDrawer>& drawers,
                               const LibraryQuery& query) {
    ItemSearch search;
    return libraryItems(items, drawers, query, search);
}

QList<PocketItem> libraryItems(const QList<PocketItem>& items, const QList<PocketDrawer>& drawers,
                               const LibraryQuery& query, ItemSearch& search) {
    const bool all = query.selected == kAllID;
    const QList<PocketItem> base = all ? items : orderedItems(items, query.selected);
    QList<PocketItem> kept;
    kept.reserve(base.size());
    for (const PocketItem& item : base) {
        if (!all && drawerOf(item.drawerID, drawers) != query.selected) continue;
        if (query.kind != kAllID && kindRawValue(item.kind) != query.kind) continue;
        if (!search.matches(item, query.search)) continue;
        kept.append(item);
    }
    return kept;
}

QList<server::MokuNote> libraryNotes(const QList<server::MokuNote>& notes, const QList<PocketDrawer>& drawers,
                                     const LibraryQuery& query) {
    QList<server::MokuNote> kept;
    if (query.kind != kAllID) return kept;
    for (const server::MokuNote& note : notes) {
        if (note.kind == QLatin1String("meeting")) continue;
        if (query.selected != kAllID && drawerOf(note.drawerId, drawers) != query.selected) continue;
        if (!query.search.isEmpty() && !containsIgnoringCase(note.title, query.search) &&
            !containsIgnoringCase(note.content, query.search))
            continue;
        kept.append(note);
    }
    return kept;
}

std::optional<PocketDrawer> selectedDrawer(const QList<PocketDrawer>& drawers, const QString& selected) {
    const auto found =
        std::find_if(drawers.begin(), drawers.end(), [&](const PocketDrawer& drawer) { return drawer.id == selected; });
    if (found == drawers.end()) return std::nullopt;
    return *found;
}

QString headerTitle(const QList<PocketDrawer>& drawers, const QString& selected) {
    if (const auto drawer = selectedDrawer(drawers, selected)) return drawer->title();
    return core::localized("Tüm öğeler");
}

QString libraryRowDetail(const PocketItem& item, const QString& home) {
    if (item.kind != PocketItem::Kind::File) return core::shownAsWritten(item.value);
    return core::shownAsWritten(abbreviatingHome(folderOfPath(item.value), home));
}

QList<PocketDrawer> moveTargets(const PocketItem& item, const QList<PocketDrawer>& drawers) {
    QList<PocketDrawer> targets;
    const QString current = item.drawer();
    for (const PocketDrawer& drawer : drawers) {
        if (drawer.id != current) targets.append(drawer);
    }
    return targets;
}

QString nameEditorTitle(bool itemRename, bool drawerRename) {
    if (itemRename) return core::localized("Zibo’daki adı");
    if (drawerRename) return core::localized("Çekmeceyi yeniden adlandır");
    return core::localized("Yeni çekmece");
}

QList<PocketItem> savedItems(const QList<PocketItem>& ordered, const QString& query) {
    if (query.isEmpty()) return ordered;
    const QString needle = core::fold(query);
    QList<PocketItem> kept;
    for (const PocketItem& item : ordered) {
        if (core::fold(item.title() + u' ' + item.value).contains(needle)) kept.append(item);
    }
    return kept;
}

QString edgeRowDetail(const PocketItem& item, bool linkedHere) {
    const QString base = item.kind == PocketItem::Kind::File && !linkedHere
                             ? core::localized("Bu bilgisayarda bağlı değil")
                             : item.kindLabel();
    if (!item.isPinned()) return base;
    return core::localized("Sabit · %1").arg(base);
}

QString entryDetail(const QString& name, bool directory) {
    if (directory) return core::localized("Klasör");
    return QFileInfo(name).suffix().toUpper();
}

QList<PocketSidebarGroup> PocketSidebarGroup::make(const QList<PocketDrawer>& drawers, const QList<PocketItem>& items,
                                                   const QList<server::MokuNote>& notes) {
    QList<PocketSidebarGroup> groups;
    QList<PocketDrawer> named;
    for (const PocketDrawer& drawer : drawers) {
        if (drawer.id != kInboxDrawerID) named.append(drawer);
    }
    const auto effective = [&](const std::optional<QString>& id) { return drawerOf(id, named); };
    const auto group = [&](const QString& id, const QString& name) {
        PocketSidebarGroup made{id, name, {}, {}};
        for (const PocketItem& item : items) {
            if (effective(item.drawerID) == id) made.items.append(item);
        }
        for (const server::MokuNote& note : notes) {
            if (note.kind != QLatin1String("meeting") && effective(note.drawerId) == id) made.notes.append(note);
        }
        return made;
    };
    for (const PocketDrawer& drawer : named) groups.append(group(drawer.id, drawer.name));
    groups.append(group(kInboxDrawerID, core::localized("Klasörsüz")));
    return groups;
}

}  // namespace tavlo::pocket::views
