#include "platform/Workspace.h"

#include "core/OneShot.h"

namespace tavlo::platform {
namespace {

using Completion = std::function<void(bool)>;

// Starts the opening and awaits its one verdict. The opening gets no context: its verdict always comes, and the
// waiter checks what it still holds when it resumes.
QCoro::Task<bool> verdictOf(std::function<void(Completion)> open) {
    const core::OneShot<bool> verdict;
    open([verdict](bool took) { verdict.resolve(took); });
    co_return co_await verdict;
}

}  // namespace

QCoro::Task<bool> Workspace::opened(QUrl url) {
    return verdictOf([this, url](Completion told) { openUrl(url, nullptr, std::move(told)); });
}

QCoro::Task<bool> Workspace::openedWith(QUrl url, QString desktopFilePath) {
    return verdictOf([this, url, desktopFilePath](Completion told) {
        openUrlWithApplication(url, desktopFilePath, nullptr, std::move(told));
    });
}

}  // namespace tavlo::platform
