#include "ui/FocusInView.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

namespace tavlo::ui {
namespace {

class FocusInView : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType()) return false;
        const quint64 focusing = ++focusings_;
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) return false;
        auto* control = static_cast<QWidget*>(watched);
        scrollToShow(*control);
        // A page built with its focus laid out only on a later turn: shown again where it then stands, unless the
        // focus moved on meanwhile (a click's focus among them).
        QMetaObject::invokeMethod(
            control,
            [this, control = QPointer<QWidget>(control), focusing] {
                if (control && focusing == focusings_ && control->hasFocus()) scrollToShow(*control);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    quint64 focusings_ = 0;
};

}  // namespace

void keepFocusInView() {
    static QPointer<FocusInView> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || installed) return;
    installed = new FocusInView(application);
    application->installEventFilter(installed);
}

void scrollToShow(QWidget& control) {
    for (QWidget* inner = control.parentWidget(); inner != nullptr; inner = inner->parentWidget()) {
        // A scroll area's content lies in its viewport.
        auto* area = qobject_cast<QScrollArea*>(inner->parentWidget());
        if (area == nullptr || area->viewport() != inner || area->widget() == nullptr) continue;
        if (!area->widget()->isAncestorOf(&control)) continue;
        area->ensureWidgetVisible(&control, 0, 0);
    }
}

}  // namespace tavlo::ui
