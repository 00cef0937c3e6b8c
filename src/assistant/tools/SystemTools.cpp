#include "assistant/tools/SystemTools.h"

#include "assistant/AssistantError.h"
#include "assistant/tools/ZiboFolders.h"
#include "core/Localization.h"

namespace tavlo::assistant {

QCoro::Task<QString> SystemTools::searchMail(QString query) {
    return mail_.search(std::move(query));
}

std::optional<QString> SystemTools::namedFolder(const QString& word) const {
    return ZiboFolders::url(word);
}

std::optional<AssistantTools::Browser> SystemTools::chooseBrowser(const std::optional<QString>& name) {
    const std::optional<ZiboBrowsers::Browser> chosen = browsers_.choose(name);
    if (!chosen) return std::nullopt;
    return Browser{chosen->name, chosen->url};
}

QCoro::Task<> SystemTools::openInBrowser(QUrl url, Browser browser) {
    // Awaited outside the condition: with the await inside it, GCC 12 left this frame undestroyed once the verdict
    // had come before the await (LeakSanitizer caught it).
    const bool opened = co_await workspace_.openedWith(url, browser.desktopFilePath);
    if (!opened) throw AssistantError::worded("%1 açılamadı.", browser.name);
}

void SystemTools::speak(const QString& text, std::function<void()> completion) {
    speech_.speak(text, std::move(completion));
}

void SystemTools::stopSpeaking(bool dropCompletion) {
    speech_.stopSpeaking(dropCompletion);
}

}  // namespace tavlo::assistant
