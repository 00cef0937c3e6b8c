#include "platform/TaskbarListing.h"

#include <QEvent>
#include <QWindow>

namespace tavlo::platform {
namespace {

TaskbarListing* installedListing = nullptr;

// The show event comes before the window system is asked to show the window.
class LeftOutWhenShown : public QObject {
public:
    LeftOutWhenShown(QObject& shown, std::function<QWindow*()> window) : QObject(&shown), window_(std::move(window)) {
        shown.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show || installedListing == nullptr) return false;
        if (QWindow* window = window_()) installedListing->leaveOut(*window);
        return false;
    }

private:
    std::function<QWindow*()> window_;
};

}  // namespace

void useTaskbarListing(TaskbarListing* listing) {
    installedListing = listing;
}

void keepOutOfTaskbars(QObject& shown, std::function<QWindow*()> window) {
    new LeftOutWhenShown(shown, std::move(window));
}

}  // namespace tavlo::platform
