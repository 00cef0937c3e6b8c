#pragma once

#include <QString>
#include <functional>

#include "voice/MokuVoiceCommand.h"

namespace tavlo::voice {

// Carries out a local command on this computer and answers through the reply
// function, on the main thread, with the text to show.
using PerformCommand = std::function<void(const MokuVoiceCommand& command, std::function<void(QString)> reply)>;

// The assistant session as the conversation hub reaches it. The assistant
// library links this one, so the shell installs the real session behind it.
class ConversationAssistant {
public:
    virtual ~ConversationAssistant() = default;
    // Stops the request in progress and any speech.
    virtual void cancel() = 0;
    // cancel(), and forgets what belongs to the signed-in user.
    virtual void reset() = 0;
    // Answers one request; the completion gets the text to show, on the main thread.
    virtual void run(const QString& text, bool voice, PerformCommand perform,
                     std::function<void(QString)> completion) = 0;
    // Speaks a text; the completion, when given, runs on the main thread once speech has ended.
    virtual void speak(const QString& text, std::function<void()> completion) = 0;
};

// The subsystems around the conversation hub that it calls on requests and
// account changes.
class ConversationNeighbours {
public:
    virtual ~ConversationNeighbours() = default;
    // True when an open agenda draft took the text; the completion then gets the outcome.
    virtual bool handleAgendaConfirmation(const QString& text, std::function<void(QString)> completion) = 0;
    virtual void resetAgendaCreation() = 0;
    // A meeting is being recorded or paused.
    virtual bool meetingActive() const = 0;
    // Adds the text to the running meeting's notes; false when no meeting can take it.
    virtual bool appendMeetingNote(const QString& text) = 0;
    // Forgets the signed-in account's notes, meeting recording and memories.
    virtual void resetAccountStores() = 0;
    virtual void closePocketWindow() = 0;
    virtual void resetMorningSummary() = 0;
    virtual void resetNotificationCapture() = 0;
    virtual void resetNotificationInbox() = 0;
    // Brings the captured notification sources in line with the stored choice.
    virtual void synchronizeNotificationSelection() = 0;
    virtual bool onboardingComplete() const = 0;
};

}  // namespace tavlo::voice
