#include "ui/RadioTabStop.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace tavlo::ui {

RadioTabStop::RadioTabStop(QList<QAbstractButton*> buttons, std::function<int()> chosen, QObject* parent)
    : QObject(parent), chosen_(std::move(chosen)) {
    for (QAbstractButton* button : buttons) {
        buttons_.append(button);
        button->installEventFilter(this);
        // A checkable choice tells its own change.
        connect(button, &QAbstractButton::toggled, this, &RadioTabStop::follow);
    }
    follow();
}

void RadioTabStop::follow() {
    const int chosen = std::max(0, chosen_());
    for (qsizetype i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]) buttons_[i]->setFocusPolicy(i == chosen ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioTabStop::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    int step = 0;
    if (key == Qt::Key_Right || key == Qt::Key_Down) step = 1;
    if (key == Qt::Key_Left || key == Qt::Key_Up) step = -1;
    const qsizetype from = buttons_.indexOf(qobject_cast<QAbstractButton*>(watched));
    if (step == 0 || from < 0) return false;
    // The next usable choice, round the row.
    for (qsizetype moved = 1; moved < buttons_.size(); ++moved) {
        QAbstractButton* next = buttons_[(from + step * moved + buttons_.size()) % buttons_.size()];
        if (!next || !next->isEnabled() || !next->isVisible()) continue;
        next->setFocus(Qt::OtherFocusReason);
        if (!(next->isCheckable() && next->isChecked())) next->click();
        follow();
        return true;
    }
    return true;
}

}  // namespace tavlo::ui
