#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <utility>

namespace tavlo::bench {

// Runs the event loop until `task` ends.
template <typename Task>
void waitFor(Task task) {
    bool done = false;
    [](Task t, bool& d) -> QCoro::Task<> {
        co_await std::move(t);
        d = true;
    }(std::move(task), done);
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace tavlo::bench
