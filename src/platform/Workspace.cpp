#include "platform/Workspace.h"

#include "core/Localization.h"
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

std::function<void(Workspace::Opening)> Workspace::tellingTaken(std::function<void(bool)> completion) {
    if (!completion) return {};
    return [completion = std::move(completion)](Opening opening) { completion(opening == Opening::Opened); };
}

QString folderNotShownText(Workspace::Opening opening) {
    return opening == Workspace::Opening::NoApplication
               ? core::localized("Klasör açılamadı: klasörleri açacak bir dosya yöneticisi bulunamadı.")
               : core::localized("Klasör açılamadı: dosya yöneticisi klasörü açamadı.");
}

QCoro::Task<bool> Workspace::opened(QUrl url) {
    return verdictOf([this, url](Completion told) { openUrl(url, nullptr, std::move(told)); });
}

QCoro::Task<bool> Workspace::openedWith(QUrl url, QString desktopFilePath) {
    return verdictOf([this, url, desktopFilePath](Completion told) {
        openUrlWithApplication(url, desktopFilePath, nullptr, std::move(told));
    });
}

}  // namespace tavlo::platform
