#include "ui/FocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "ui/ColourRoles.h"
#include "ui/Plates.h"

namespace tavlo::ui {
namespace {

// A child over the whole control that the pointer passes through, shown
// only while the control has the focus.
class FocusRingOverlay : public QWidget {
public:
    FocusRingOverlay(QWidget& control, double radius, std::function<QColor()> ink)
        : QWidget(&control), control_(control), radius_(radius), ink_(std::move(ink)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setVisible(control.hasFocus());
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut || event->type() == QEvent::Resize) {
            setGeometry(control_.rect());
            raise();
            setVisible(event->type() == QEvent::FocusIn || (event->type() == QEvent::Resize && control_.hasFocus()));
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintFocusRing(painter, rect(), radius_, ink_());
    }

private:
    QWidget& control_;
    double radius_;
    std::function<QColor()> ink_;
};

}  // namespace

void paintFocusRing(QPainter& painter, const QRectF& rect, double radius, const QColor& ink) {
    paintPlate(painter, rect, radius, Qt::transparent, ink, 2);
}

void showFocusRing(QWidget& control, double radius, std::function<QColor()> ink) {
    new FocusRingOverlay(control, radius, std::move(ink));
}

void showAccentFocusRing(QWidget& control, double radius) {
    showFocusRing(control, radius, [&control] { return roleColour(ColourRole::accentText, control.palette()); });
}

}  // namespace tavlo::ui
