#include "ui/FocusHandOff.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>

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
        // Sent just before Qt tells of the change it belongs to.
        if (type == QEvent::FocusIn) focusInReason_ = static_cast<QFocusEvent*>(event)->reason();
        if (waitingWindow_ && (type == QEvent::EnabledChange || type == QEvent::Show || type == QEvent::Hide))
            settleLater();
        return false;
    }

private:
    // Told as Qt moves the focus, before the loss is done: a control being disabled is still enabled here, and one
    // being deleted is still a widget. Judged once the change is over, as the loss of the control that first gave
    // the focus up: the controls Qt passed it through meanwhile, themselves disabled or hidden in the same change,
    // are no loss of the user's.
    void focusChanged(QWidget* old, QWidget* now) {
        const std::optional<Qt::FocusReason> reason = std::exchange(focusInReason_, std::nullopt);
        if (settling_) return;
        if (now != nullptr) endWait();
        if (old == nullptr) return;
        // Qt passes the focus on as Tab does; a control the program gave it to on purpose, such as the field of a
        // page that replaced the used button, is where it should go.
        const bool chosen =
            now != nullptr && reason && *reason != Qt::TabFocusReason && *reason != Qt::BacktabFocusReason;
        moves_.append({old, successors_.value(old), old->window(), now, old, now, !chosen && losing(*old, now)});
        if (std::exchange(judging_, true)) return;
        QMetaObject::invokeMethod(this, &FocusHandOff::judgeMoves, Qt::QueuedConnection);
    }

    struct Move {
        QPointer<QWidget> control;
        Successor successor;
        QPointer<QWidget> window;
        QPointer<QWidget> movedTo;
        // Who gave the focus to whom, told apart after either is gone.
        const QWidget* from;
        const QWidget* to;
        // Given up as it went, not left by the user's move.
        bool lost;
    };

    // Qt hides a control, or marks it disabled, before it moves the focus on; a control deleted leaves it to none.
    static bool losing(const QWidget& old, const QWidget* now) {
        if (now == nullptr || !old.isVisible()) return true;
        for (const QWidget* widget = &old; widget != nullptr; widget = widget->parentWidget()) {
            if (widget->testAttribute(Qt::WA_ForceDisabled)) return true;
            if (widget->isWindow()) break;
        }
        return false;
    }

    void judgeMoves() {
        judging_ = false;
        const QList<Move> moves = std::exchange(moves_, {});
        for (qsizetype first = 0; first < moves.size(); ++first) {
            Move loss = moves[first];
            if (!loss.lost || (loss.control && usableForFocus(*loss.control))) continue;
            while (first + 1 < moves.size() && moves[first + 1].lost && moves[first + 1].from == loss.to) {
                loss.movedTo = moves[first + 1].movedTo;
                loss.to = moves[++first].to;
            }
            judge(loss);
        }
    }

    void judge(const Move& move) {
        // Left by the user, or left with a window that closed: nothing was lost.
        if (move.control && usableForFocus(*move.control)) return;
        if (!move.window || !move.window->isVisible()) return;
        if (!move.control && !move.successor.context) return;
        // Taken since by someone who knew where it should go.
        QWidget* focus = QApplication::focusWidget();
        if (focus != move.movedTo.data()) return;
        if (focus != nullptr && focus->window() != move.window) return;
        waiting_ = move.control;
        successor_ = move.successor;
        waitingWindow_ = move.window;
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
    QList<Move> moves_;
    bool judging_ = false;
    bool settling_ = false;
    bool settleQueued_ = false;
    std::optional<Qt::FocusReason> focusInReason_;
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
