#include "assistant/tools/ZiboSpeech.h"

#include <unicode/uchar.h>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include "assistant/tools/TextLanguage.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/Text.h"
#include "voice/VoicePreferences.h"

namespace tavlo::assistant::ZiboSpeech {
namespace {

QString replaced(QString text, const char* pattern, const QString& replacement) {
    const QRegularExpression expression(QString::fromUtf8(pattern), QRegularExpression::UseUnicodePropertiesOption);
    return text.replace(expression, replacement);
}

bool isDroppedEmoji(char32_t scalar) {
    if (scalar == 0x200D || scalar == 0xFE0F) return true;
    if (u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_EMOJI_PRESENTATION)) return true;
    return scalar > 0x238C && u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_EMOJI);
}

QString withoutEmoji(const QString& text) {
    QList<uint> kept;
    for (const uint scalar : text.toUcs4()) {
        if (!isDroppedEmoji(scalar)) kept.append(scalar);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
}

QStringList sentences(const QString& text) {
    QStringList found;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() >= 0) {
        const qsizetype end = finder.position();
        const QString sentence = text.mid(start, end - start).trimmed();
        if (!sentence.isEmpty()) found.append(sentence);
        start = end;
    }
    if (found.isEmpty()) found.append(text);
    return found;
}

// Adds words to pieces of at most `rest` characters, counting one space per word.
void appendWordPieces(const QString& sentence, int rest, QStringList& pieces) {
    QString piece;
    int pieceLength = 0;
    for (const QString& word : sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int wordLength = core::graphemeCount(word);
        if (pieceLength + wordLength + 1 <= rest) {
            if (!piece.isEmpty()) piece += QLatin1Char(' ');
            piece += word;
            pieceLength += wordLength + (pieceLength == 0 ? 0 : 1);
            continue;
        }
        if (!piece.isEmpty()) pieces.append(piece);
        piece = word;
        pieceLength = wordLength;
    }
    if (!piece.isEmpty()) pieces.append(piece);
}

}  // namespace

QString spokenText(const QString& text) {
    // Trimmed first as well: line breaks at either end would otherwise become stray full stops.
    QString result = replaced(text.trimmed(), R"(\[([^\]]+)\]\([^)]+\))", QStringLiteral("\\1"));
    result = replaced(result, R"(https?://\S+)", core::localized("bağlantı"));
    result = replaced(result, R"([*_`#>]+)", QString());
    result = replaced(result, R"((?m)^\s*[-•]\s+)", QString());
    result = withoutEmoji(result);
    result = replaced(result, R"(([:;,.!?])\s*\n+\s*)", QStringLiteral("\\1 "));
    result = replaced(result, R"(\s*\n+\s*)", QStringLiteral(". "));
    result = replaced(result, R"(\.\s*\.+)", QStringLiteral("."));
    result = replaced(result, R"(\s{2,})", QStringLiteral(" "));
    return result.trimmed();
}

QStringList parts(const QString& text, int first, int rest) {
    QStringList pieces;
    for (const QString& sentence : sentences(text)) {
        if (core::graphemeCount(sentence) <= rest) {
            pieces.append(sentence);
        } else {
            appendWordPieces(sentence, rest, pieces);
        }
    }
    QStringList chunks;
    QString chunk;
    int chunkLength = 0;
    for (const QString& piece : pieces) {
        const int pieceLength = core::graphemeCount(piece);
        const int candidateLength = chunk.isEmpty() ? pieceLength : chunkLength + 1 + pieceLength;
        const int limit = chunks.isEmpty() ? first : rest;
        if (candidateLength <= limit) {
            chunk = chunk.isEmpty() ? piece : chunk + QLatin1Char(' ') + piece;
            chunkLength = candidateLength;
            continue;
        }
        if (!chunk.isEmpty()) chunks.append(chunk);
        chunk = piece;
        chunkLength = pieceLength;
    }
    if (!chunk.isEmpty()) chunks.append(chunk);
    for (QString& each : chunks) each = core::graphemePrefix(each, serverLimit);
    return chunks;
}

bool naturalVoiceEnabled(const core::Preferences& preferences) {
    return voice::voicePreferences::naturalVoice.read(preferences);
}

QString voiceLanguage(const QString& text, const QString& applicationLanguage) {
    return dominantLanguage(text).value_or(applicationLanguage);
}

std::optional<platform::SpeechSynthesizer::Voice> bestVoice(const QString& code,
                                                            const QList<platform::SpeechSynthesizer::Voice>& voices) {
    std::optional<platform::SpeechSynthesizer::Voice> best;
    for (const auto& voice : voices) {
        if (!voice.language.startsWith(code)) continue;
        if (!best || voice.quality > best->quality) best = voice;
    }
    return best;
}

}  // namespace tavlo::assistant::ZiboSpeech
