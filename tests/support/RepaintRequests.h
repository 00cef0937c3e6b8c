#pragma once

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace tavlo::test {

// Counts the repaints a shown window is asked for, whether Qt asks the widget or its window on the screen.
struct RepaintRequests : QObject {
    explicit RepaintRequests(QWidget& window) {
        window.installEventFilter(this);
        window.windowHandle()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) ++count;
        return false;
    }
    int count = 0;
};

}  // namespace tavlo::test
