#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <mutex>

#include "platform/SyntheticPointer.h"

namespace tavlo::platform {

// Records every pointer event in order.
class MemorySyntheticPointer : public SyntheticPointer {
public:
    struct Event {
        enum class Kind { Move, Click, Scroll };
        Kind kind = Kind::Move;
        QPoint point;
        int amount = 0;  // the click count, or the scrolled pixels
        bool operator==(const Event&) const = default;
    };

    void move(QPoint point) override { append({Event::Kind::Move, point, 0}); }
    void click(QPoint point, int count) override { append({Event::Kind::Click, point, count}); }
    void scroll(int pixels) override { append({Event::Kind::Scroll, {}, pixels}); }

    QList<Event> events() const {
        const std::lock_guard lock(mutex_);
        return events_;
    }

private:
    void append(Event event) {
        const std::lock_guard lock(mutex_);
        events_.append(event);
    }

    mutable std::mutex mutex_;
    QList<Event> events_;
};

}  // namespace tavlo::platform
