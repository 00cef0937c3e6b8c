#pragma once

#include <QUuid>
#include <QWidget>
#include <functional>

#include "launcher/Item.h"

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tavlo::launcher {
class Store;
}
namespace tavlo::ui {
class ElidedLabel;
}

namespace tavlo::launcher::views {

class AppPicker;
class ReadableIcon;

// How an editor reaches its entry; every change is written through at once.
struct ItemBinding {
    std::function<Item()> get;
    std::function<void(const Item&)> set;

    // The entry with this id in the store's list; writing replaces it there,
    // which saves the list.
    static ItemBinding inStore(Store& store, const QUuid& id);
};

// Edits one launcher entry in place: a header that sums the entry up and,
// while expanded, its name, kind, folder and location. Nothing is validated
// and there is no save step. The context menu moves the entry one place up
// or down in the store's list, or asks the host to delete it.
class RowEditor : public QWidget {
    Q_OBJECT
public:
    RowEditor(Store& store, AppPicker& picker, ItemBinding item, std::function<void()> onDelete,
              QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);

    // The header's parts and the body's fields, for hosts and tests.
    QString title() const;
    QString subtitle() const;
    QString typeName() const;
    bool bodyVisible() const;
    bool locationVisible() const;
    QLineEdit* nameField() const { return name_; }
    QComboBox* kindPicker() const { return kind_; }
    QComboBox* folderPicker() const { return folder_; }
    QLineEdit* locationField() const { return location_; }
    QLabel* locationCaption() const { return locationCaption_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* doneButton() const { return done_; }
    QToolButton* deleteButton() const { return delete_; }
    // The context menu's commands as currently enabled.
    bool canMoveUp() const;
    bool canMoveDown() const;
    void moveUp();
    void moveDown();
    void chooseLocation();

signals:
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildBody();
    QLayout* buildNameAndKind();
    QWidget* buildFolderRow();
    QWidget* buildLocationRow();
    void refresh();
    void edit(const std::function<void(Item&)>& change);
    std::optional<qsizetype> index() const;

    Store& store_;
    AppPicker& picker_;
    ItemBinding item_;
    std::function<void()> onDelete_;
    bool expanded_ = false;

    QToolButton* disclosure_ = nullptr;
    ReadableIcon* icon_ = nullptr;
    ui::ElidedLabel* title_ = nullptr;
    ui::ElidedLabel* subtitle_ = nullptr;
    QLabel* typeName_ = nullptr;
    QWidget* body_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* kind_ = nullptr;
    QWidget* folderRow_ = nullptr;
    QComboBox* folder_ = nullptr;
    QWidget* locationRow_ = nullptr;
    QLabel* locationCaption_ = nullptr;
    QLineEdit* location_ = nullptr;
    QPushButton* choose_ = nullptr;
    QToolButton* delete_ = nullptr;
    QPushButton* done_ = nullptr;
};

}  // namespace tavlo::launcher::views
