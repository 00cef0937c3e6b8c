#include "ui/FocusHandOff.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace tavlo::ui {
namespace {

struct Successor {
    QPointer<QObject> context;
    std::function<QWidget*()> find;

    QWidget* usable() const {
        if (!context || !find) return nullptr;
        QWidget* found = find();
        return found != nullptr && usableForFocus(*found) ? found : nullptr;
    }
};

class FocusHandOff : public QObject {
public:
    explicit FocusHandOff(QApplication& application) : QObject(&application) {
        connect(&application, &QApplication::focusChanged, this, &FocusHandOff::focusChanged);
        application.installEventFilter(this);
    }

    void name(QWidget& control, QObject& context, std::function<QWidget*()> find) {
        if (!successors_.contains(&control))
            connect(&control, &QObject::destroyed, this, [this, &control] { successors_.remove(&control); });
        successors_.insert(&control, {&context, std::move(find)});
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (waitingWindow_ && (type == QEvent::EnabledChange || type == QEvent::Show || type == QEvent::Hide))
            settleLater();
        return false;
    }

private:
    // Told as Qt moves the focus, before the loss is done: a control being disabled is still enabled here, and one
    // being deleted is still a widget. Judged once the change is over.
    void focusChanged(QWidget* old, QWidget* now) {
        if (settling_) return;
        if (now != nullptr) endWait();
        if (old == nullptr) return;
        QMetaObject::invokeMethod(
            this,
            [this, control = QPointer<QWidget>(old), successor = successors_.value(old),
             window = QPointer<QWidget>(old->window()),
             movedTo = QPointer<QWidget>(now)] { judge(control, successor, window, movedTo); },
            Qt::QueuedConnection);
    }

    void judge(const QPointer<QWidget>& control, const Successor& successor, const QPointer<QWidget>& window,
               const QPointer<QWidget>& movedTo) {
        // Left by the user, or left with a window that closed: nothing was lost.
        if (control && usableForFocus(*control)) return;
        if (!window || !window->isVisible()) return;
        if (!control && !successor.context) return;
        // Taken since by someone who knew where it should go.
        QWidget* focus = QApplication::focusWidget();
        if (focus != movedTo.data()) return;
        if (focus != nullptr && focus->window() != window) return;
        waiting_ = control;
        successor_ = successor;
        waitingWindow_ = window;
        settle();
    }

    void settleLater() {
        if (settleQueued_) return;
        settleQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                settleQueued_ = false;
                settle();
            },
            Qt::QueuedConnection);
    }

    void settle() {
        if (!waitingWindow_ || !waitingWindow_->isVisible() || (!waiting_ && !successor_.context)) return endWait();
        QWidget* target = waiting_ && usableForFocus(*waiting_) ? waiting_.data() : successor_.usable();
        settling_ = true;
        if (target != nullptr) {
            target->setFocus(Qt::OtherFocusReason);
        } else if (QWidget* focus = QApplication::focusWidget();
                   focus != nullptr && focus->window() == waitingWindow_) {
            focus->clearFocus();
        }
        settling_ = false;
        if (target != nullptr) endWait();
    }

    void endWait() {
        waiting_ = nullptr;
        successor_ = {};
        waitingWindow_ = nullptr;
    }

    QHash<const QObject*, Successor> successors_;
    QPointer<QWidget> waiting_;
    Successor successor_;
    QPointer<QWidget> waitingWindow_;
    bool settling_ = false;
    bool settleQueued_ = false;
};

QPointer<FocusHandOff> installed;

}  // namespace

void installFocusHandOff() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr || installed) return;
    installed = new FocusHandOff(*application);
}

void handFocusOnLoss(QWidget& control, QObject& context, std::function<QWidget*()> successor) {
    installFocusHandOff();
    if (installed) installed->name(control, context, std::move(successor));
}

bool usableForFocus(const QWidget& widget) {
    return widget.isEnabled() && widget.isVisible() && widget.window()->isVisible() &&
           (widget.focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace tavlo::ui
