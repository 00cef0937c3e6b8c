#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

#include "pocket/PocketItem.h"
#include "pocket/views/FolderListing.h"

class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QHBoxLayout;

namespace tavlo::core {
class Clock;
}
namespace tavlo::launcher {
class Store;
}
namespace tavlo::launcher::views {
class AppPicker;
}
namespace tavlo::platform {
class Clipboard;
class Workspace;
}  // namespace tavlo::platform

namespace tavlo::pocket {
class ErrorLine;
class PocketActions;
class PocketFilePreview;
class PocketStore;
}  // namespace tavlo::pocket
namespace tavlo::ui {
class ElidedLabel;
}

namespace tavlo::pocket::views {

class DrawerChip;
class EdgeLibraryHost;
class ItemListDrops;
class PocketDrawerNameEditor;
class RowListView;
class RowModel;
struct Row;
struct ZiboEdgeRow;

struct EdgeLibraryServices {
    PocketStore& pocket;
    PocketActions& actions;
    PocketFilePreview& preview;
    launcher::views::AppPicker& picker;
    platform::Workspace& workspace;
    platform::Clipboard& clipboard;
    core::Clock& clock;
    EdgeLibraryHost& host;
    // The launcher's shortcuts and folders, taken into the drawers when the library shows.
    launcher::Store* launcher = nullptr;
};

// The drawers in one narrow column: a search, a row of drawer chips that
// also take drops, the chosen drawer's items (or a real folder opened from
// them), the sync state with its conflict choice, waiting drops and a
// toolbar; a drawer-name or note editor takes the whole column while open.
// The chosen drawer follows the store's remembered one both ways. Main thread.
class ZiboEdgeLibrary : public QWidget {
    Q_OBJECT
public:
    explicit ZiboEdgeLibrary(EdgeLibraryServices services, QWidget* parent = nullptr);
    ~ZiboEdgeLibrary() override;

    // --- the state the screens show
    QString query() const { return query_; }
    void setQuery(const QString& query);
    QString drawerID() const { return drawerID_; }
    void setDrawerID(const QString& id);
    std::optional<QString> folderPath() const { return folderPath_; }
    const QList<FolderEntry>& folderEntries() const { return folderEntries_; }
    std::optional<QString> folderError() const { return folderError_; }
    std::optional<QString> receipt() const { return receipt_; }
    std::optional<QString> dropFolder() const { return dropFolder_; }
    std::optional<QUuid> reorderTarget() const;
    bool creatingFolder() const { return creatingFolder_; }
    std::optional<PocketItem> editingNote() const { return editingNote_; }
    QString noteText() const;
    // The listed items of the chosen drawer.
    QList<PocketItem> saved() const;
    RowListView* list() const { return list_; }
    PocketDrawerNameEditor* nameEditor() const { return nameEditor_; }

    // --- what the rows, chips and toolbar do
    // Opens a real folder in the list; it is read on a worker, and until
    // that listing arrives the list shows nothing.
    void browse(const QString& folder);
    void leaveFolder();
    void startNewDrawer();
    void startDrawerRename(const QString& drawerID);
    void openNote(const PocketItem& item);
    void startNewNote();
    void saveNote();
    void cancelEditor();
    void clickItem(const PocketItem& item);
    void fillItemMenu(const PocketItem& item, QMenu& menu);
    void fillAddMenu(QMenu& menu);
    void resolveConflict(bool useLocal);
    // The host switched to another surface.
    void surfaceChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* buildMain();
    QWidget* buildHeader();
    QWidget* buildToolbar();
    void buildList();
    std::optional<ZiboEdgeRow> edgeRow(const Row& row) const;
    RowModel* buildRowModel();
    void connectRowActions();
    void refresh();
    void refreshChips();
    void refreshList();
    void showScreen();
    QWidget* buildNameScreen();
    QWidget* buildNoteScreen();
    void editorOpened(bool open);
    void saveDrawerName();
    std::optional<QString> localPath(const PocketItem& item) const;

    EdgeLibraryServices services_;
    QString query_;
    QString drawerID_;
    std::optional<QString> folderPath_;
    QList<FolderEntry> folderEntries_;
    std::optional<QString> folderError_;
    bool listing_ = false;
    quint64 browseGeneration_ = 0;
    std::optional<QString> receipt_;
    bool renamingFolder_ = false;
    bool creatingFolder_ = false;
    std::optional<PocketItem> editingNote_;
    std::optional<QString> dropFolder_;
    bool editorWasOpen_ = false;

    QWidget* main_ = nullptr;
    QLineEdit* search_ = nullptr;
    QToolButton* clear_ = nullptr;
    QWidget* chips_ = nullptr;
    QHBoxLayout* chipLayout_ = nullptr;
    QWidget* folderBar_ = nullptr;
    ui::ElidedLabel* folderName_ = nullptr;
    RowListView* list_ = nullptr;
    RowModel* rows_ = nullptr;
    std::unique_ptr<ItemListDrops> drops_;
    QLabel* empty_ = nullptr;
    QLabel* syncStatus_ = nullptr;
    QWidget* banner_ = nullptr;
    QList<QPushButton*> bannerButtons_;
    QLabel* error_ = nullptr;
    ErrorLine* errorLine_ = nullptr;
    QPushButton* pending_ = nullptr;
    QLabel* receiptLabel_ = nullptr;
    QPointer<QWidget> nameScreen_;
    PocketDrawerNameEditor* nameEditor_ = nullptr;
    QLabel* nameError_ = nullptr;
    QPointer<QWidget> noteScreen_;
    QPlainTextEdit* noteEdit_ = nullptr;
    QLabel* noteError_ = nullptr;
    QPushButton* noteSave_ = nullptr;
};

}  // namespace tavlo::pocket::views
