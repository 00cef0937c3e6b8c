#pragma once

#include "assistant/PlaceholderTools.h"
#include "assistant/tools/SpokenReplies.h"
#include "assistant/tools/ZiboBrowsers.h"
#include "assistant/tools/ZiboMail.h"

namespace tavlo::assistant {

// The assistant tools that are built: the mail search, named folders, the
// browser choice and spoken replies; the placeholders serve the rest.
class SystemTools : public PlaceholderTools {
public:
    SystemTools(const ZiboMail& mail, ZiboBrowsers& browsers, SpokenReplies& speech)
        : mail_(mail), browsers_(browsers), speech_(speech) {}

    QCoro::Task<QString> searchMail(QString query) override;
    std::optional<QString> namedFolder(const QString& word) const override;
    std::optional<Browser> chooseBrowser(const std::optional<QString>& name) override;
    void speak(const QString& text, std::function<void()> completion) override;
    void stopSpeaking(bool dropCompletion) override;

private:
    const ZiboMail& mail_;
    ZiboBrowsers& browsers_;
    SpokenReplies& speech_;
};

}  // namespace tavlo::assistant
