#pragma once

#include <QString>
#include <optional>

namespace tavlo::voice::live {

// The dictation task of a live conversation, kept by the app rather than left
// to the model's memory: which application the words are for, the words
// themselves, and whether the user allowed them to be sent. Main thread.
struct ZiboVoiceTaskContext {
    enum class Mode { conversation, awaitingDictation, dictation };

    Mode mode = Mode::conversation;
    std::optional<QString> target;
    std::optional<QString> text;
    bool sendRequested = false;
    QString latestUtterance;

    static QString modeName(Mode mode);
    static std::optional<Mode> modeNamed(const QString& name);

    // The model's begin_dictation tool.
    void begin(const std::optional<QString>& target, bool send);
    // After the text was typed, and at the end of the conversation.
    void clear();
    // The phrase rules, for every completed user utterance.
    void accept(const QString& utterance, const std::optional<QString>& frontApp);

    // The state text the model receives before each answer.
    QString guidance() const;

    // "ctx" and 24 upper-case hexadecimal digits of a fresh UUID.
    static QString itemID();

    bool operator==(const ZiboVoiceTaskContext&) const = default;
};

// `value` as a JSON string the way the system's encoder writes one: in double
// quotes, with quotes, backslashes, slashes ("\/") and control characters
// escaped, every other character as it is.
QString jsonString(const QString& value);

}  // namespace tavlo::voice::live
