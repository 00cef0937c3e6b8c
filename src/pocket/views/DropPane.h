#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QDropEvent;
class QMimeData;

namespace tavlo::pocket::views {

// What a drop target does with what a drawer takes; whether it took it.
using DrawerDropHandler = std::function<bool(const QMimeData& data)>;

// A drag over a target with a handler is taken while it carries what a drawer takes, and refused otherwise.
void acceptDrawerDrag(QDropEvent& event, const DrawerDropHandler& handler);
// The drop is handed to the handler, and taken when the handler took it.
void deliverDrawerDrop(QDropEvent& event, const DrawerDropHandler& handler);

// An area whose every part no child takes a drop on (a hint line, an empty text, the room beside an open editor)
// hands what a drawer takes to `dropped`, so a drop there lands as it would on the list beside it.
class DropPane : public QWidget {
    Q_OBJECT
public:
    explicit DropPane(QWidget* parent = nullptr);

    DrawerDropHandler dropped;
    // A child that takes or refuses its drops alone: what it refused, the area refuses too.
    QPointer<QWidget> ownDrops;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool overOwnDrops(const QDropEvent& event) const;
};

}  // namespace tavlo::pocket::views
