#pragma once

#include <QString>
#include <optional>

namespace tavlo::voice::live {

// What the live conversation needs of the subsystems around it; the shell
// serves it (app::LiveConversationNeighbours), tests use fakes.
class LiveNeighbours {
public:
    virtual ~LiveNeighbours() = default;

    // The chat: every final transcript line goes in as a bubble.
    virtual void recordLive(const QString& text, bool isUser) = 0;
    // "tr" or "en" when the chat was used in the last ten minutes.
    virtual std::optional<QString> recentConversationLanguage() const = 0;
    // The app's language, "tr" or "en".
    virtual QString applicationLanguage() const = 0;
    // "tr" or "en" when the text plainly reads as one of them; nothing when the guess is unsure.
    virtual std::optional<QString> plainLanguage(const QString& text) const = 0;
    // Stops the text assistant's run (a delegated task).
    virtual void cancelAssistant() = 0;
    // The IANA name of the system's time zone.
    virtual QString timeZone() const = 0;
};

}  // namespace tavlo::voice::live
