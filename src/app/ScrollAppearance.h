#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;

namespace tavlo::core {
class Scheduler;
}

namespace tavlo::app {

// An invisible widget that gives every scroll area of its window the thin,
// self-hiding scroll bars of tavlo's look. It re-checks the window whenever
// it moves to a window, the palette or style changes, or the window lays
// itself out, so scroll areas that appear later get the look too. Any number
// of such changes within one event-loop turn cause one pass.
class ZiboScrollAppearance : public QWidget {
    Q_OBJECT
public:
    ZiboScrollAppearance(core::Scheduler& scheduler, QWidget* parent = nullptr);

    // Gives one scroll area the look; touches a property only when it differs.
    static void configure(QAbstractScrollArea* area);

    bool scheduled() const { return scheduled_; }

signals:
    // After each pass over the window; lets a caller see the coalescing.
    void adjusted();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedule();
    void watchWindow();
    static void adjust(QWidget* widget);

    core::Scheduler& scheduler_;
    QPointer<QWidget> watchedWindow_;
    bool scheduled_ = false;
};

}  // namespace tavlo::app
