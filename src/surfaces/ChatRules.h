#pragma once

#include <QList>
#include <QString>
#include <optional>

// The chat view's decisions, apart from its widgets.
namespace tavlo::surfaces::chat {

// A quick prompt of the empty conversation. One that waits for input is put
// into the composer for the user to finish; the others are sent at once.
struct QuickPrompt {
    QString title;
    QString symbol;
    QString prompt;
    bool waitsForInput = false;
};
QList<QuickPrompt> quickPrompts();

// What the composer's send button does when pressed.
enum class SendAction { sendRecording, cancel, submit };
struct SendButton {
    QString symbol;
    QString accessibleName;
    bool enabled = true;
    SendAction action = SendAction::submit;
};
SendButton sendButton(bool recording, bool busy, const QString& draft);

// The thinking line: the assistant's status, else the reply bubble's text, else "Bir düşüneyim…".
QString thinkingText(const QString& status, const std::optional<QString>& reply);

enum class LivePhase { idle, connecting, listening, speaking };
QString liveTitle(LivePhase phase, bool microphoneSilent);
// "Canlı sohbet · 00:00 / 10:00 · …", the suffix by whether the user may talk over the answer.
QString liveSubtitle(int elapsed, int maxSeconds, bool echoCancellation);
// The live meter's bars: 7 capsules, each level × its height + 3.
inline constexpr int liveBars = 7;
double liveBarHeight(int bar, double level);

}  // namespace tavlo::surfaces::chat
