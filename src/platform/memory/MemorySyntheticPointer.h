#pragma once

#include <QList>
#include <QRect>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/SyntheticPointer.h"

namespace tavlo::platform {

// Records every pointer action in order, for tests to inspect.
class MemorySyntheticPointer : public SyntheticPointer {
public:
    struct Event {
        enum class Kind { Click, Move, Scroll };
        Kind kind = Kind::Move;
        QPointF at;
        PointerButton button = PointerButton::Left;
        int count = 0;   // clicks
        int pixels = 0;  // scrolls

        static Event clicked(QPointF at, PointerButton button, int count) {
            return {Kind::Click, at, button, count, 0};
        }
        static Event moved(QPointF to) { return {Kind::Move, to, PointerButton::Left, 0, 0}; }
        static Event scrolled(int pixels) { return {Kind::Scroll, {}, PointerButton::Left, 0, pixels}; }
        bool operator==(const Event&) const = default;
    };

    void click(QPointF at, PointerButton button, int count) override { add(Event::clicked(at, button, count)); }
    // Recorded as a click at the area's centre, unless the pointer is told it
    // cannot get there or another window lies over it.
    AreaClick clickInside(const QRect& area, quint32 window, PointerButton button, int count) override {
        const AreaClick reached = reach(area, window);
        if (reached == AreaClick::Clicked) click(QRectF(area).center(), button, count);
        return reached;
    }
    // Not recorded: it presses nothing.
    AreaClick reach(const QRect& area, quint32 window) override {
        const std::lock_guard lock(mutex_);
        if (unreachable_.intersects(area)) return AreaClick::Unreachable;
        if (cover_ && cover_->first.contains(QRectF(area).center().toPoint()) && cover_->second != window) {
            return AreaClick::Covered;
        }
        return AreaClick::Clicked;
    }
    // Areas meeting `area` lie where the pointer cannot go, as places off the screen do.
    void setUnreachable(const QRect& area) { unreachable_ = area; }
    // The window `window` lies over `area`, above every other.
    void setCover(const QRect& area, quint32 window) { cover_ = {area, window}; }
    // Recorded as a move to the area's centre and a scroll, unless the pointer cannot get there.
    AreaClick scrollInside(const QRect& area, quint32 window, int pixels) override {
        const AreaClick reached = reach(area, window);
        if (reached != AreaClick::Clicked) return reached;
        move(QRectF(area).center());
        scroll(pixels);
        return reached;
    }
    void move(QPointF to) override { add(Event::moved(to)); }
    void scroll(int pixels) override { add(Event::scrolled(pixels)); }

    QList<Event> events() const {
        const std::lock_guard lock(mutex_);
        return events_;
    }

private:
    void add(Event event) {
        const std::lock_guard lock(mutex_);
        events_.append(std::move(event));
    }

    mutable std::mutex mutex_;
    QList<Event> events_;
    QRect unreachable_;
    std::optional<std::pair<QRect, quint32>> cover_;
};

}  // namespace tavlo::platform
