#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/SpeechSynthesizer.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::assistant {

// How a reply is prepared for speaking: cleaning, chunking, the natural-voice
// switch and the choice of the computer's own voice. Lengths count characters
// as the user sees them (grapheme clusters).
namespace ZiboSpeech {

inline constexpr int serverLimit = 1500;
inline constexpr int firstLimit = 320;

// Markdown, web addresses, list bullets, emoji and line breaks made speakable;
// empty when nothing is left to say.
QString spokenText(const QString& text);
// Chunks of whole sentences: the first within `first`, the rest within `rest`;
// only a sentence longer than `rest` is split, at spaces.
QStringList parts(const QString& text, int first = firstLimit, int rest = serverLimit);
// On unless a false Boolean is stored.
bool naturalVoiceEnabled(const core::Preferences& preferences);

// "tr" or "en": the text's dominant language among the two, else `applicationLanguage`.
QString voiceLanguage(const QString& text, const QString& applicationLanguage);
// The best installed voice whose language tag begins with `code`; the first
// of the highest quality. Nothing when none does.
std::optional<platform::SpeechSynthesizer::Voice> bestVoice(const QString& code,
                                                            const QList<platform::SpeechSynthesizer::Voice>& voices);

}  // namespace ZiboSpeech

}  // namespace tavlo::assistant
