#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

#include "pocket/PocketDrawer.h"
#include "pocket/PocketItem.h"
#include "server/MokuNote.h"

// What the drawer library windows show, as plain functions of the store's
// lists and the view's choices, so each rule is one table to test.
namespace tavlo::pocket::views {

// The pseudo drawer id of every item; it never names a real drawer.
inline const QString kAllID = QStringLiteral("all");

// Where the library counts an item or a note: the drawer it names when that
// drawer exists, else the inbox.
QString drawerOf(const std::optional<QString>& drawerID, const QList<PocketDrawer>& drawers);

// The drawer's items as the store orders them: pinned ones first, each group in stored order.
QList<PocketItem> orderedItems(const QList<PocketItem>& items, const QString& drawerID);
// How many items the drawer's own list holds (no kind or search filter).
int drawerCount(const QList<PocketItem>& items, const QString& drawerID);

// Case ignored by the Turkish rules; the needle as typed, blanks and all.
bool containsIgnoringCase(const QString& text, const QString& needle);

// The library window's choices.
struct LibraryQuery {
    QString selected = kAllID;
    QString kind = kAllID;  // "all", "file", "url" or "text"
    QString search;
};

// Whether an item's title or value holds the search, case ignored by the
// Turkish rules. Each item's lower-cased texts are kept while its texts stay
// the same, so a keystroke lowers only the search.
class ItemSearch {
public:
    bool matches(const PocketItem& item, const QString& search);

private:
    // Texts of items gone from the store are dropped all at once beyond this many.
    static constexpr qsizetype kMostKept = 50000;
    struct Texts {
        PocketItem::Kind kind;
        QString value;
        std::optional<QString> displayName;
        QString lowerTitle;
        QString lowerValue;
    };
    QHash<QUuid, Texts> texts_;
    QString search_;
    QString lowerSearch_;
};

// The library window's items: every item in stored order for "all", else the
// drawer's ordered list; then the drawer, kind and search filters.
QList<PocketItem> libraryItems(const QList<PocketItem>& items, const QList<PocketDrawer>& drawers,
                               const LibraryQuery& query, ItemSearch& search);
QList<PocketItem> libraryItems(const QList<PocketItem>& items, const QList<PocketDrawer>& drawers,
                               const LibraryQuery& query);
// The notes listed under the items: never meeting summaries, none under a kind filter.
QList<server::MokuNote> libraryNotes(const QList<server::MokuNote>& notes, const QList<PocketDrawer>& drawers,
                                     const LibraryQuery& query);
// The header: the selected drawer's title, else "Tüm öğeler".
QString headerTitle(const QList<PocketDrawer>& drawers, const QString& selected);
// The selected drawer when one has that id.
std::optional<PocketDrawer> selectedDrawer(const QList<PocketDrawer>& drawers, const QString& selected);

// A file's folder with a leading home folder shown as "~"; links and texts as stored.
QString libraryRowDetail(const PocketItem& item, const QString& home);
// The drawers an item can be moved to: all but the one its stored id names ("inbox" when it has none).
QList<PocketDrawer> moveTargets(const PocketItem& item, const QList<PocketDrawer>& drawers);
// The name editor's heading for the naming mode.
QString nameEditorTitle(bool itemRename, bool drawerRename);

// The edge library's drawer list: its ordered items whose title, a blank and
// value contain the query, case and diacritics ignored ("cekmece" finds
// "Çekmece"); an empty query keeps all.
QList<PocketItem> savedItems(const QList<PocketItem>& ordered, const QString& query);
// The edge row's second text: "Bu bilgisayarda bağlı değil" for a file not
// linked here, else the kind; "Sabit · " before it for a pinned item.
QString edgeRowDetail(const PocketItem& item, bool linkedHere);
// A folder entry's second text: "Klasör", else its extension in upper case.
QString entryDetail(const QString& name, bool directory);

// One group of the sidebar tree: a named drawer's items and notes, or the
// last one ("inbox") of everything no named drawer holds.
struct PocketSidebarGroup {
    QString id;
    QString name;
    QList<PocketItem> items;
    QList<server::MokuNote> notes;

    int count() const { return int(items.size() + notes.size()); }

    static QList<PocketSidebarGroup> make(const QList<PocketDrawer>& drawers, const QList<PocketItem>& items,
                                          const QList<server::MokuNote>& notes);
};

}  // namespace tavlo::pocket::views
