#pragma once

#include <QAbstractButton>

#include <functional>

class QMenu;
class QMimeData;

namespace tavlo::pocket::views {

// One drawer of the edge library's chip row: its title and count on a
// capsule tinted in the accent while selected. It takes drops for its
// drawer, is outlined while it is the drop target, and has a menu; the
// owner answers all three.
class DrawerChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit DrawerChip(const QString& drawerID, QWidget* parent = nullptr);

    QString drawerID() const { return drawerID_; }
    void present(const QString& title, int count, bool selected, bool dropTarget);
    bool selected() const { return selected_; }
    int count() const { return count_; }

    std::function<void()> dragEntered;
    std::function<void()> dragLeft;
    std::function<bool(const QMimeData& data)> dropped;
    std::function<void(QMenu& menu)> fillMenu;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QFont titleFont() const;

    QString drawerID_;
    int count_ = 0;
    bool selected_ = false;
    bool dropTarget_ = false;
};

}  // namespace tavlo::pocket::views
