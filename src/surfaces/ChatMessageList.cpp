#include "surfaces/ChatMessageList.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

#include "core/Localization.h"
#include "ui/CurrentRowHeard.h"

namespace tavlo::surfaces {

ChatMessageList::ChatMessageList(QWidget* parent) : QListView(parent) {
    setAccessibleName(core::localized("Mesajlar"));
    setFocusPolicy(Qt::StrongFocus);
}

void ChatMessageList::focusInEvent(QFocusEvent* event) {
    if (model() && !currentIndex().isValid() && event->reason() != Qt::MouseFocusReason) {
        const int rows = model()->rowCount(rootIndex());
        if (rows > 0) setCurrentIndex(model()->index(rows - 1, 0, rootIndex()));
    }
    QListView::focusInEvent(event);
    ui::tellCurrentRowOnceFocused(*this);
}

void ChatMessageList::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu is the current message's, opened over it rather than where the pointer rests, and
    // on its choice, so that a screen reader tells where the keys are in it.
    const bool keyboard = event->reason() != QContextMenuEvent::Mouse;
    const QModelIndex index = keyboard ? currentIndex() : indexAt(event->pos());
    if (!index.isValid()) return;
    QMenu menu;
    QAction* copy = menu.addAction(core::localized("Kopyala"));
    connect(copy, &QAction::triggered, this, [this, row = index.row()] { emit copyRequested(row); });
    if (keyboard) connect(&menu, &QMenu::aboutToShow, &menu, [&menu, copy] { menu.setActiveAction(copy); });
    menu.exec(keyboard ? viewport()->mapToGlobal(visualRect(index).center()) : event->globalPos());
}

void ChatMessageList::keyPressEvent(QKeyEvent* event) {
    // Shift+F10 is the desktop's other key for the menu, which Qt leaves to the program.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        contextMenuEvent(&menuEvent);
        return;
    }
    if (event->matches(QKeySequence::Copy) && currentIndex().isValid()) {
        emit copyRequested(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace tavlo::surfaces
