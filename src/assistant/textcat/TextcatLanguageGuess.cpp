// The entry point of the module tavlo-language-textcat (assistant/tools/LanguageGuess.h).
#include <libexttextcat/textcat.h>
#include <QLoggingCategory>
#include <QMutex>
#include <QTemporaryFile>

#include "assistant/tools/LanguageGuess.h"

namespace {

using namespace tavlo::assistant;

Q_LOGGING_CATEGORY(lcLanguageGuess, "com.domren.tavlo.speech")

const char* const kFingerprints = "/usr/share/libexttextcat/";

// A classifier that knows only Turkish and English, built at the first guess.
class TextcatLanguageGuess : public LanguageGuess {
public:
    std::optional<QString> turkishOrEnglish(const QString& text) override {
        const QMutexLocker lock(&mutex_);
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

private:
    void* classifier() {
        if (made_) return handle_;
        made_ = true;
        QTemporaryFile configuration;
        if (!configuration.open()) return nullptr;
        configuration.write("tr.lm tr--utf8\nen.lm en--utf8\n");
        configuration.close();
        handle_ = special_textcat_Init(configuration.fileName().toLocal8Bit().constData(), kFingerprints);
        if (!handle_)
            qCWarning(lcLanguageGuess) << "Language guess unavailable: no fingerprints under" << kFingerprints;
        return handle_;
    }

    QMutex mutex_;
    bool made_ = false;
    void* handle_ = nullptr;
};

}  // namespace

extern "C" Q_DECL_EXPORT LanguageGuess* tavlo_language_guess() {
    static TextcatLanguageGuess guess;
    return &guess;
}
