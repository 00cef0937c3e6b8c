#include "surfaces/ChatMessageList.h"

#include <QFocusEvent>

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

}  // namespace tavlo::surfaces
