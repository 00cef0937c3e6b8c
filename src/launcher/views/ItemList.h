#pragma once

#include <QList>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/CoalescedTurn.h"
#include "core/PreferenceKey.h"
#include "launcher/Item.h"
#include "launcher/MenuSearch.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace tavlo::core {
class Preferences;
}  // namespace tavlo::core

namespace tavlo::launcher {
class ApplicationCatalog;
class Store;
}  // namespace tavlo::launcher

namespace tavlo::launcher::views {

class EntryListModel;
class EntryView;
class SearchField;

// The launcher's list: a search field over the saved entries and, while the
// user types, the installed applications that match, painted as rows or as a
// grid of tiles (`EntryView` over an `EntryListModel`). Up and Down move a
// selection (never wrapping), Return opens the selected or first entry, a
// click opens the entry clicked.
class ItemList : public QWidget {
    Q_OBJECT
public:
    // Entries shown as a grid of tiles rather than rows.
    static inline const core::PreferenceKey<bool> gridPreference{QStringLiteral("gridView"), false};

    struct Options {
        // The grid may be used, and the layout toggle is offered.
        bool gridEnabled = false;
        // A scrolling area with a header, three grid columns and two-line tiles.
        bool drawerLayout = false;
        // Keep the trailing content visible while searching.
        bool showDropTarget = false;
        // Shown below the scrolling area in the drawer layout; the list takes ownership.
        QWidget* trailingContent = nullptr;
    };

    ItemList(Store& store, ApplicationCatalog& catalog, core::Preferences& preferences, core::Scheduler& scheduler,
             std::function<void(const Item&)> openItem, Options options, QWidget* parent = nullptr);

    QList<Item> visibleItems() const;
    // The visible entries without separators: what the keys and the grid step through.
    QList<Item> openable() const;
    bool isSearching() const;
    bool gridShown() const;
    int columnCount() const { return options_.drawerLayout ? 3 : 4; }
    std::optional<QUuid> selectedID() const { return selectedID_; }

    SearchField* searchField() const { return search_; }
    QToolButton* layoutToggle() const { return layoutToggle_; }
    EntryView* entryView() const { return view_; }
    EntryListModel* entries() const { return model_; }

    void move(int offset);
    void submit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void searchChanged();
    void showSearch();
    QWidget* buildEmptyState();
    void entryClicked(const QModelIndex& index, QPoint position);
    void scrollToSelection();
    void setSelectedID(std::optional<QUuid> id);
    void updateLayoutToggle();
    const MenuSearch::Index& searchIndex() const;

    Store& store_;
    ApplicationCatalog& catalog_;
    core::Preferences& preferences_;
    // A burst of keystrokes is shown once, on the next turn.
    core::CoalescedTurn searchTurn_;
    std::function<void(const Item&)> openItem_;
    Options options_;

    SearchField* search_ = nullptr;
    QToolButton* layoutToggle_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* header_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyHint_ = nullptr;
    EntryListModel* model_ = nullptr;
    EntryView* view_ = nullptr;
    std::optional<QUuid> selectedID_;
    // Built at the first search after the saved entries or the catalogue
    // change, so that a keystroke costs one query and not a whole rebuild.
    mutable std::optional<MenuSearch::Index> searchIndex_;
};

}  // namespace tavlo::launcher::views
