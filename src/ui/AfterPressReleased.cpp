#include "ui/AfterPressReleased.h"

#include <QGuiApplication>
#include <QMouseEvent>

namespace tavlo::ui {

AfterPressReleased::AfterPressReleased(std::function<void()> change, QObject* parent)
    : QObject(parent), change_(std::move(change)) {}

void AfterPressReleased::request() {
    if (waiting_) return;
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        change_();
        return;
    }
    waiting_ = true;
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterPressReleased::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
        return false;
    QCoreApplication::instance()->removeEventFilter(this);
    // Queued, the release is delivered to the held control, which clicks, before the widgets change.
    QMetaObject::invokeMethod(
        this,
        [this] {
            waiting_ = false;
            change_();
        },
        Qt::QueuedConnection);
    return false;
}

}  // namespace tavlo::ui
