#include "vude/views/EscapeTakenByList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tavlo::vude::views {

EscapeTakenByList::EscapeTakenByList(QWidget& popover) : QObject(&popover), popover_(popover) {
    qApp->installEventFilter(this);
}

bool EscapeTakenByList::takesThisPress() {
    if (takenFirst_ > 0) {
        --takenFirst_;
        return true;
    }
    if (openList() == nullptr) return false;
    ++heardFirst_;
    return true;
}

bool EscapeTakenByList::eventFilter(QObject* watched, QEvent* event) {
    // Gone with the popover, every press is paired.
    if (watched == &popover_ && event->type() == QEvent::Hide) heardFirst_ = takenFirst_ = 0;
    // A list may close as the press is first offered to it as a shortcut, before the press itself comes.
    const bool press = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!press || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    QWidget* list = openList();
    if (key->key() != Qt::Key_Escape || list == nullptr || static_cast<QWidget*>(watched)->window() != list)
        return false;
    // Counted once, not again as the press itself or at each widget of the list it goes on to.
    if (key->timestamp() == countedPress_) return false;
    countedPress_ = key->timestamp();
    if (heardFirst_ > 0)
        --heardFirst_;
    else
        ++takenFirst_;
    return false;
}

QWidget* EscapeTakenByList::openList() const {
    QWidget* popup = QApplication::activePopupWidget();
    for (const QWidget* owner = popup; owner != nullptr; owner = owner->parentWidget())
        if (owner == &popover_) return popup;
    return nullptr;
}

}  // namespace tavlo::vude::views
