#pragma once

#include <QAbstractButton>

#include <functional>

#include "pocket/views/DropPane.h"

class QMenu;
class QMimeData;

namespace tavlo::pocket::views {

// One selectable row of the library's sidebar: a symbol, the title on one
// line and the count, on an accent plate while selected. A drawer's entry
// also takes drops and has a menu; the owner answers both.
class SidebarEntry : public QAbstractButton {
    Q_OBJECT
public:
    SidebarEntry(const QString& id, const QString& symbol, QWidget* parent = nullptr);

    QString id() const { return id_; }
    void present(const QString& title, int count, bool selected);
    bool selected() const { return selected_; }
    int count() const { return count_; }

    DrawerDropHandler dropped;
    std::function<void(QMenu& menu)> fillMenu;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString id_;
    QString symbol_;
    int count_ = 0;
    bool selected_ = false;
};

// Whether a drag carries anything a drawer takes: a drawer item of this
// process, addresses, or non-blank text.
bool offersDrawerContent(const QMimeData& data);

}  // namespace tavlo::pocket::views
