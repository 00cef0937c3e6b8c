#pragma once

#include "assistant/SearchTools.h"
#include "assistant/tools/SpokenReplies.h"
#include "assistant/tools/ZiboBrowsers.h"
#include "assistant/tools/ZiboMail.h"
#include "platform/Workspace.h"

namespace tavlo::assistant {

// The assistant tools that are built: the mail search, named folders, the
// browser choice and spoken replies; the placeholders serve the rest.
class SystemTools : public SearchTools {
public:
    SystemTools(const ZiboMail& mail, ZiboBrowsers& browsers, SpokenReplies& speech, platform::Workspace& workspace)
        : mail_(mail), browsers_(browsers), speech_(speech), workspace_(workspace) {}

    QCoro::Task<QString> searchMail(QString query) override;
    std::optional<QString> namedFolder(const QString& word) const override;
    std::optional<Browser> chooseBrowser(const std::optional<QString>& name) override;
    QCoro::Task<> openInBrowser(QUrl url, Browser browser) override;
    void speak(const QString& text, std::function<void()> completion) override;
    void stopSpeaking(bool dropCompletion) override;

private:
    const ZiboMail& mail_;
    ZiboBrowsers& browsers_;
    SpokenReplies& speech_;
    platform::Workspace& workspace_;
};

}  // namespace tavlo::assistant
