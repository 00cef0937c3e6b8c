#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

namespace tavlo::core {

// User-visible text is written in Turkish; in English the Turkish text is the
// key into the English table, and a text missing from it stays Turkish.
QString localized(const char* turkishUtf8);
QString localized(const QString& turkish);
// The text in English whatever the interface's language, for readers that
// always read English (the assistant's model); Turkish when the English table lacks it.
QString englishText(const char* turkishUtf8);

// Turkish<TAB>English per line; "\t", "\n" and "\\" are escapes. Malformed
// lines are logged with `sourceName` and skipped.
QHash<QString, QString> parseTranslationTable(QByteArrayView text, const QString& sourceName);

class Localization {
public:
    using EnglishReader = std::function<QHash<QString, QString>()>;

    // Starts in `language` ("tr" or "en") with every English table built into the program.
    explicit Localization(const QString& language);
    Localization(const QString& language, QHash<QString, QString> english);
    // The English table comes from `readEnglish`, called once, the first time a text is asked for in English: a
    // Turkish interface never reads it (the built-in tables take a noticeable part of the program's start).
    Localization(const QString& language, EnglishReader readEnglish);

    // The interface language chosen at start-up from the language preference.
    static Localization& shared();

    void setLanguage(const QString& code);
    QString language() const;
    QString translate(const QString& turkish) const;
    QString englishOf(const QString& turkish) const;

private:
    const QHash<QString, QString>& english() const;

    EnglishReader readEnglish_;
    mutable std::once_flag read_;
    mutable QHash<QString, QString> english_;
    std::atomic_bool inEnglish_{false};
};

}  // namespace tavlo::core
