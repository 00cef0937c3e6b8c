#include "assistant/tools/TextLanguage.h"

#include <libexttextcat/textcat.h>
#include <QMutex>
#include <QTemporaryFile>

#include "core/Logging.h"

namespace tavlo::assistant {
namespace {

const char* const kFingerprints = "/usr/share/libexttextcat/";

// A classifier that knows only Turkish and English, built once.
void* classifier() {
    static void* const handle = [] {
        QTemporaryFile configuration;
        if (!configuration.open()) return static_cast<void*>(nullptr);
        configuration.write("tr.lm tr--utf8\nen.lm en--utf8\n");
        configuration.close();
        void* made = special_textcat_Init(configuration.fileName().toLocal8Bit().constData(), kFingerprints);
        if (!made) qCWarning(lcSpeech) << "Language guess unavailable: no fingerprints under" << kFingerprints;
        return made;
    }();
    return handle;
}

}  // namespace

std::optional<QString> dominantLanguage(const QString& text) {
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    void* handle = classifier();
    if (!handle) return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    const QString answer = QString::fromLatin1(textcat_Classify(handle, bytes.constData(), bytes.size()));
    // "[tr--utf8][en--utf8]": the best guess first.
    if (!answer.startsWith(QLatin1Char('['))) return std::nullopt;
    const QString best = answer.mid(1, answer.indexOf(QLatin1String("--")) - 1);
    if (best == u"tr" || best == u"en") return best;
    return std::nullopt;
}

}  // namespace tavlo::assistant
