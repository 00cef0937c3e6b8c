#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/PreferenceKey.h"

namespace tavlo::core {

class DetachedProcessStarter;
class Localization;

// The application's language choice. The static
// members read through ZiboLanguageSettings::shared() on every call, so a new
// choice reaches codes, locales and request headers at once; the interface
// texts follow at the next start.
class ZiboLanguage {
public:
    enum Case { System, Tr, En };

    constexpr ZiboLanguage(Case value) : value_(value) {}
    constexpr Case value() const { return value_; }
    friend constexpr bool operator==(ZiboLanguage, ZiboLanguage) = default;

    // "system", "tr" or "en"; also the identity.
    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString title() const;
    // Exact, case-sensitive.
    static std::optional<ZiboLanguage> fromRawValue(const QString& rawValue);
    static QList<ZiboLanguage> allCases();

    // The choice's raw value; absent or unknown reads as the system's language.
    static inline const PreferenceKey<QString> choicePreference{QStringLiteral("ziboLanguage"), {}};
    // The interface language of the next start, a list of one code; absent while the system's language is chosen.
    static inline const PreferenceKey<QStringList> interfaceLanguagesPreference{QStringLiteral("AppleLanguages"), {}};
    static QByteArray headerName();

    static ZiboLanguage choice();
    static QString systemCode();
    // "tr" or "en": the language in use.
    static QString code();
    static QLocale locale();
    static bool needsRelaunch();
    static void apply(ZiboLanguage language);
    // Starts, through `starter`, a shell that opens tavlo again shortly and quits
    // this instance. When the shell cannot be started the failure is logged, tavlo
    // keeps running, and false is returned.
    static bool relaunch(DetachedProcessStarter& starter);

private:
    Case value_;
};

// The language preference over its sources: the preferences store, the
// system's preferred languages and the language the running interface shows.
class ZiboLanguageSettings {
public:
    using LanguageList = std::function<QStringList()>;
    using LanguageCode = std::function<QString()>;

    ZiboLanguageSettings(Preferences& preferences, LanguageList systemLanguages, LanguageCode runningInterfaceLanguage);
    // Over Preferences::shared(), the process environment and Localization::shared().
    static ZiboLanguageSettings& shared();

    ZiboLanguage choice() const;
    QString systemCode() const;
    QString code() const;
    QLocale locale() const;
    // Makes the language's locale the default one, so that dates, month names
    // and date pickers follow the application's language rather than the
    // process's locale. Called once at start, before any window exists.
    void useForFormats() const;
    bool needsRelaunch() const;
    void apply(ZiboLanguage language);
    // The interface language for this run: the application's own override
    // (`interfaceLanguagesPreference`) when present, else the system's language.
    QString startupInterfaceCode() const;

private:
    Preferences& preferences_;
    LanguageList systemLanguages_;
    LanguageCode runningInterfaceLanguage_;
};

// The user's preferred languages, most preferred first: LANGUAGE (colon
// separated), LC_ALL, LC_MESSAGES, LANG, then Qt's system locale; "C" and
// "POSIX" name no language and are left out.
QStringList systemLanguagesFromEnvironment();

// Turns a language identifier into one of the two supported codes.
QString supportedLanguageCode(const QString& languageIdentifier);

// Starts "/bin/sh" that waits until the process `pid` (this one) has ended and
// then runs `programPath` again (both passed as arguments, never inside the
// shell text), then calls `quit`. Started while this instance still runs, the
// new one would hand itself over to it and be lost as it quits. Returns false
// without quitting when the shell could not be started.
bool relaunchProgram(const QString& programPath, qint64 pid, DetachedProcessStarter& starter,
                     const std::function<void()>& quit);

// Sets "X-Zibo-Language" on any request type with setRawHeader (QNetworkRequest),
// replacing an earlier value; core itself stays free of QtNetwork.
template <typename Request>
void setZiboLanguage(Request& request, const QString& code = ZiboLanguage::code()) {
    request.setRawHeader(ZiboLanguage::headerName(), code.toLatin1());
}

// Stored default names are kept in Turkish; this shows them in the interface language.
namespace ZiboStoredText {
QString display(const QString& stored);
QString display(const QString& stored, const Localization& localization);
}  // namespace ZiboStoredText

}  // namespace tavlo::core
