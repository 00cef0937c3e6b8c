#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tavlo::ui {
class OpeningListView;
}
namespace tavlo::core {
class NotificationBus;
}
namespace tavlo::island {
class MokuIslandModel;
}
namespace tavlo::platform {
class Workspace;
}
namespace tavlo::pocket {
class ErrorLine;
class PocketActions;
class PocketStore;
}  // namespace tavlo::pocket

namespace tavlo::vude::views {

class DrawerItemsModel;

struct VudeDrawerServices {
    pocket::PocketStore& pocket;
    pocket::PocketActions& actions;
    platform::Workspace& workspace;
    island::MokuIslandModel& model;
    core::NotificationBus& bus;
    // Brings the vude forward before the drawer library is asked for.
    std::function<void()> showVude;
};

// One drawer's items in the vude's popover, 290 pixels wide: a search, the
// list (opened with a click, dragged out, at most 260 high, painted rows),
// the folder its files move into, the store's error, and the controls that
// lead to the drawer library, the folder and the undo of the last file
// moves. A drop anywhere on it goes to the drawer. It owns no data: every
// item, folder and error is the store's. Main thread.
class ZiboVudeDrawer : public QWidget {
    Q_OBJECT
public:
    ZiboVudeDrawer(VudeDrawerServices services, QString drawerID, const QString& title, QWidget* parent = nullptr);

    QString drawerID() const { return drawerID_; }
    void setSearch(const QString& search);
    int visibleCount() const;
    // The text shown instead of rows ("Bu çekmece boş", "Sonuç bulunamadı"); empty while rows show.
    QString emptyText() const;
    QSize sizeHint() const override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void refresh();
    void edit();
    void openFolder();

    VudeDrawerServices services_;
    QString drawerID_;
    DrawerItemsModel* items_;
    QLineEdit* search_;
    ui::OpeningListView* list_;
    QLabel* empty_;
    QLabel* caption_;
    QLabel* error_;
    pocket::ErrorLine* errorLine_;
    QToolButton* undo_;
};

}  // namespace tavlo::vude::views
