#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

#include "pocket/PocketDrawer.h"
#include "pocket/PocketItem.h"
#include "pocket/views/LibraryRules.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tavlo::platform {
class Workspace;
}
namespace tavlo::server {
class MokuNotes;
}
namespace tavlo::vude {
class ZiboVudeApplications;
}
namespace tavlo::ui {
class ElidedLabel;
}

namespace tavlo::pocket {
class ErrorLine;
class PocketActions;
class PocketStore;
}  // namespace tavlo::pocket

namespace tavlo::pocket::views {

class ItemListDrops;
class PocketDrawerNameEditor;
class RowListView;
class RowModel;
class SidebarEntry;

struct LibraryServices {
    PocketStore& pocket;
    PocketActions& actions;
    server::MokuNotes& notes;
    vude::ZiboVudeApplications& applications;
    platform::Workspace& workspace;
    // The home folder that a file's detail line shows as "~".
    QString home;
};

// The drawer library window's content: a sidebar of drawers beside the
// chosen drawer's items (or every item), filtered by kind and search, with
// the account's notes of that drawer below them. Items open, get renamed,
// pinned, moved, reordered and removed; drawers are made, renamed and
// deleted; items dropped without a drawer get one here. All data is the
// store's; the view keeps only its choices. Main thread.
class PocketLibraryView : public QWidget {
    Q_OBJECT
public:
    PocketLibraryView(LibraryServices services, const QString& initialFolder = kAllID, bool initiallyNaming = false,
                      QWidget* parent = nullptr);
    ~PocketLibraryView() override;

    // The listed items: the drawer, kind and search filters over the store's lists.
    QList<PocketItem> items() const;
    QString selected() const { return query_.selected; }
    QString search() const { return query_.search; }
    QString kind() const { return query_.kind; }
    bool naming() const { return editor_ != nullptr; }
    std::optional<QString> editID() const { return editID_; }
    std::optional<QUuid> editItemID() const { return editItemID_; }
    QString destination() const { return destination_; }
    std::optional<QUuid> reorderTarget() const;
    QMessageBox* deletionConfirmation() const { return deletion_; }
    PocketDrawerNameEditor* nameEditor() const { return editor_; }
    RowListView* list() const { return list_; }

    // --- what the sidebar, the header and the rows do
    void select(const QString& id);
    void setSearch(const QString& search);
    void setKind(const QString& kind);
    void startNewDrawer();
    void startDrawerRename(const PocketDrawer& drawer);
    void requestDrawerDeletion(const PocketDrawer& drawer);
    void startItemRename(const PocketItem& item);
    void saveName();
    void cancelNaming();
    void focusItemRow(const QUuid& itemID);
    void openSelectedFolder();
    // The drawer actions of the sidebar's and the header's menus.
    void fillDrawerMenu(const PocketDrawer& drawer, QMenu& menu);
    // The row's "…" menu.
    void fillItemMenu(const PocketItem& item, QMenu& menu);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildSidebar();
    QWidget* buildMain();
    QWidget* buildToolbar();
    QWidget* buildDestinationRow();
    void buildList();
    void refresh();
    void refreshSidebar();
    void refreshRows();
    void refreshPending();
    void deleteConfirmed();
    void rowClicked(int row);
    void setName(const QString& name);
    void openEditor(const QString& name, const QString& title);

    LibraryServices services_;
    LibraryQuery query_;
    // Filled as items are searched; only a cache, so listing stays a const read.
    mutable ItemSearch search_;
    QString name_;
    std::optional<QString> editID_;
    std::optional<QUuid> editItemID_;
    std::optional<PocketDrawer> deletionDrawer_;
    QString destination_ = kInboxDrawerID;
    QSet<QString> openNotes_;

    QWidget* sidebarEntries_ = nullptr;
    QVBoxLayout* sidebarLayout_ = nullptr;
    ui::ElidedLabel* title_ = nullptr;
    QLabel* count_ = nullptr;
    QToolButton* folderButton_ = nullptr;
    QToolButton* drawerMenuButton_ = nullptr;
    QVBoxLayout* mainLayout_ = nullptr;
    PocketDrawerNameEditor* editor_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QComboBox* kindPicker_ = nullptr;
    QWidget* destinationRow_ = nullptr;
    QLabel* pendingCount_ = nullptr;
    QComboBox* destinationPicker_ = nullptr;
    QLabel* error_ = nullptr;
    ErrorLine* errorLine_ = nullptr;
    QLabel* empty_ = nullptr;
    RowListView* list_ = nullptr;
    RowModel* rows_ = nullptr;
    std::unique_ptr<ItemListDrops> drops_;
    QPushButton* undo_ = nullptr;
    QPointer<QMessageBox> deletion_;
};

}  // namespace tavlo::pocket::views
