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

// A classifier over the languages `configuration` names, made at the first guess.
class Classifier {
public:
    explicit Classifier(QByteArray configuration) : configuration_(std::move(configuration)) {}
    ~Classifier() {
        if (full_) textcat_ReleaseClassifyFullOutput(handle_, full_);
        if (handle_) textcat_Done(handle_);
    }

    void* handle() {
        if (made_) return handle_;
        made_ = true;
        QTemporaryFile file;
        if (!file.open()) return nullptr;
        file.write(configuration_);
        file.close();
        handle_ = special_textcat_Init(file.fileName().toLocal8Bit().constData(), kFingerprints);
        if (!handle_)
            qCWarning(lcLanguageGuess) << "Language guess unavailable: no fingerprints under" << kFingerprints;
        return handle_;
    }

    // The text's distance from the language, smaller when nearer; nothing when it cannot be measured.
    std::optional<int> distance(const QByteArray& text) {
        void* classifier = handle();
        if (!classifier) return std::nullopt;
        if (!full_) full_ = textcat_GetClassifyFullOutput(classifier);
        if (textcat_ClassifyFull(classifier, text.constData(), size_t(text.size()), full_) < 1) return std::nullopt;
        return full_[0].score;
    }

private:
    QByteArray configuration_;
    bool made_ = false;
    void* handle_ = nullptr;
    candidate_t* full_ = nullptr;
};

// A classifier that knows only Turkish and English, and one for each of them alone.
class TextcatLanguageGuess : public LanguageGuess {
public:
    std::optional<QString> turkishOrEnglish(const QString& text) override {
        const QMutexLocker lock(&mutex_);
        void* handle = both_.handle();
        if (!handle) return std::nullopt;
        const QByteArray bytes = text.toUtf8();
        const QString answer = QString::fromLatin1(textcat_Classify(handle, bytes.constData(), bytes.size()));
        // "[tr--utf8][en--utf8]": the best guess first.
        if (!answer.startsWith(QLatin1Char('['))) return std::nullopt;
        const QString best = answer.mid(1, answer.indexOf(QLatin1String("--")) - 1);
        if (best == u"tr" || best == u"en") return best;
        return std::nullopt;
    }

    std::optional<LanguageDistances> distances(const QString& text) override {
        const QMutexLocker lock(&mutex_);
        const QByteArray bytes = text.toUtf8();
        const std::optional<int> turkish = turkish_.distance(bytes);
        const std::optional<int> english = english_.distance(bytes);
        if (!turkish || !english) return std::nullopt;
        return LanguageDistances{*turkish, *english};
    }

private:
    QMutex mutex_;
    Classifier both_{"tr.lm tr--utf8\nen.lm en--utf8\n"};
    Classifier turkish_{"tr.lm tr--utf8\n"};
    Classifier english_{"en.lm en--utf8\n"};
};

}  // namespace

extern "C" Q_DECL_EXPORT LanguageGuess* tavlo_language_guess() {
    static TextcatLanguageGuess guess;
    return &guess;
}
