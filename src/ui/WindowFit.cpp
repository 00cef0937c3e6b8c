#include "ui/WindowFit.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace tavlo::ui {
namespace {

// A span of `length` that starts at `start` moved into [low, high): the low end wins where it does not fit.
int keptInside(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

// The title bar and borders around the window's content; nothing until the window manager has framed it.
QSize decorations(const QWidget& window) {
    return window.frameGeometry().size() - window.size();
}

void fitNow(QWidget& window, const QRect& area, WindowPlace place) {
    const QSize frame = decorations(window);
    const QSize least = QLayout::closestAcceptableSize(&window, QSize(0, 0)) + frame;
    std::optional<QPoint> origin;
    if (place == WindowPlace::asPlaced) origin = window.frameGeometry().topLeft();
    const QRect fitted = fittedFrame(window.size() + frame, least, area, origin);
    window.resize(fitted.size() - frame);
    // A top-level widget's position is its frame's.
    window.move(fitted.topLeft());
}

// Fits the window again when its frame's decorations change: when the window manager frames it.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("tavloFrameWatch"));
        window.installEventFilter(this);
    }
    void fit(const QRect& area, WindowPlace place) {
        area_ = area;
        place_ = place;
        framed_ = decorations(window_);
        fitNow(window_, area, place);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &window_ && window_.isVisible() &&
            (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
            decorations(window_) != framed_) {
            framed_ = decorations(window_);
            fitNow(window_, area_, place_);
        }
        return false;
    }

private:
    QWidget& window_;
    QRect area_;
    WindowPlace place_ = WindowPlace::centred;
    QSize framed_;
};

}  // namespace

QRect fittedFrame(QSize wanted, QSize least, const QRect& area, std::optional<QPoint> origin) {
    const QSize size = wanted.boundedTo(area.size()).expandedTo(least);
    const QPoint start = origin.value_or(
        area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2));
    return {QPoint(keptInside(start.x(), size.width(), area.left(), area.left() + area.width()),
                   keptInside(start.y(), size.height(), area.top(), area.top() + area.height())),
            size};
}

void fitOnScreen(QWidget& window, const QRect& area, WindowPlace place) {
    auto* watch = window.findChild<FrameWatch*>(QStringLiteral("tavloFrameWatch"), Qt::FindDirectChildrenOnly);
    if (watch == nullptr) watch = new FrameWatch(window);
    watch->fit(area, place);
}

}  // namespace tavlo::ui
