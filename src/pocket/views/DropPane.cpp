#include "pocket/views/DropPane.h"

#include <QDropEvent>

#include "pocket/views/SidebarEntry.h"

namespace tavlo::pocket::views {

void acceptDrawerDrag(QDropEvent& event, const DrawerDropHandler& handler) {
    if (handler && event.mimeData() && offersDrawerContent(*event.mimeData()))
        event.acceptProposedAction();
    else
        event.ignore();
}

void deliverDrawerDrop(QDropEvent& event, const DrawerDropHandler& handler) {
    if (handler && event.mimeData() && handler(*event.mimeData()))
        event.acceptProposedAction();
    else
        event.ignore();
}

DropPane::DropPane(QWidget* parent) : QWidget(parent) {
    setAcceptDrops(true);
}

bool DropPane::overOwnDrops(const QDropEvent& event) const {
    return ownDrops && ownDrops->rect().contains(ownDrops->mapFrom(this, event.position().toPoint()));
}

void DropPane::dragEnterEvent(QDragEnterEvent* event) {
    acceptDrawerDrag(*event, overOwnDrops(*event) ? DrawerDropHandler() : dropped);
}

void DropPane::dragMoveEvent(QDragMoveEvent* event) {
    acceptDrawerDrag(*event, overOwnDrops(*event) ? DrawerDropHandler() : dropped);
}

void DropPane::dropEvent(QDropEvent* event) {
    deliverDrawerDrop(*event, overOwnDrops(*event) ? DrawerDropHandler() : dropped);
}

}  // namespace tavlo::pocket::views
