#pragma once

#include <QSet>
#include <QWidget>

#include <functional>

#include "pocket/PocketItem.h"
#include "server/MokuNote.h"

class QMenu;
class QMimeData;

namespace tavlo::pocket {
class PocketActions;
class PocketStore;
}  // namespace tavlo::pocket

namespace tavlo::pocket::views {

class RowListView;
class RowModel;

// A tree of the drawers for a sidebar: one collapsible group per named
// drawer with its items and notes, then the items and notes of no named
// drawer. Groups take drops (a drop opens its group first), items can be
// dragged out, and items and groups have menus. The host decides what a
// click on an item and "open this folder" do; no window of ours shows the
// tree yet. Main thread.
class PocketSidebarTree : public QWidget {
    Q_OBJECT
public:
    struct Host {
        std::function<void(const PocketItem& item)> activate;
        // With a drawer id, or "inbox" for the last group.
        std::function<void(const QString& groupID)> openFolder;
    };

    PocketSidebarTree(PocketStore& pocket, PocketActions& actions, Host host, QWidget* parent = nullptr);

    void setNotes(QList<server::MokuNote> notes);
    const QSet<QString>& expanded() const { return expanded_; }
    void setExpanded(const QString& groupID, bool open);
    RowListView* list() const { return list_; }
    void fillMenu(int row, QMenu& menu);

private:
    void refresh();
    bool drop(const QMimeData& data, int row);
    void click(int row);

    PocketStore& pocket_;
    PocketActions& actions_;
    Host host_;
    QList<server::MokuNote> notes_;
    QSet<QString> expanded_;
    RowListView* list_;
    RowModel* rows_;
};

}  // namespace tavlo::pocket::views
