#include "core/ZiboLanguage.h"

#include <QCoreApplication>

#include "core/DetachedProcessStarter.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Preferences.h"

namespace tavlo::core {

namespace {

bool isTurkish(const QString& languageIdentifier) {
    return languageIdentifier.startsWith(u"tr");
}

// $0 is the program, $1 the process to outlive.
constexpr char kRelaunchScript[] = "while kill -0 \"$1\" 2>/dev/null; do sleep 0.1; done; exec \"$0\"";

bool namesALanguage(const QString& identifier) {
    const QString base = identifier.section(u'.', 0, 0).section(u'@', 0, 0);
    return !base.isEmpty() && base != u"C" && base != u"POSIX";
}

}  // namespace

QString ZiboLanguage::rawValue() const {
    switch (value_) {
        case System:
            return QStringLiteral("system");
        case Tr:
            return QStringLiteral("tr");
        case En:
            return QStringLiteral("en");
    }
    Q_UNREACHABLE();
}

QString ZiboLanguage::title() const {
    switch (value_) {
        case System:
            return localized("Sistem dili");
        case Tr:
            return QStringLiteral("Türkçe");
        case En:
            return QStringLiteral("English");
    }
    Q_UNREACHABLE();
}

std::optional<ZiboLanguage> ZiboLanguage::fromRawValue(const QString& rawValue) {
    for (ZiboLanguage language : allCases()) {
        if (language.rawValue() == rawValue) return language;
    }
    return std::nullopt;
}

QList<ZiboLanguage> ZiboLanguage::allCases() {
    return {System, Tr, En};
}

QByteArray ZiboLanguage::headerName() {
    return QByteArrayLiteral("X-Zibo-Language");
}

ZiboLanguage ZiboLanguage::choice() {
    return ZiboLanguageSettings::shared().choice();
}
QString ZiboLanguage::systemCode() {
    return ZiboLanguageSettings::shared().systemCode();
}
QString ZiboLanguage::code() {
    return ZiboLanguageSettings::shared().code();
}
QLocale ZiboLanguage::locale() {
    return ZiboLanguageSettings::shared().locale();
}
bool ZiboLanguage::needsRelaunch() {
    return ZiboLanguageSettings::shared().needsRelaunch();
}
void ZiboLanguage::apply(ZiboLanguage language) {
    ZiboLanguageSettings::shared().apply(language);
}

bool ZiboLanguage::relaunch(DetachedProcessStarter& starter) {
    return relaunchProgram(QCoreApplication::applicationFilePath(), QCoreApplication::applicationPid(), starter,
                           [] { QCoreApplication::quit(); });
}

ZiboLanguageSettings::ZiboLanguageSettings(Preferences& preferences, LanguageList systemLanguages,
                                           LanguageCode runningInterfaceLanguage)
    : preferences_(preferences),
      systemLanguages_(std::move(systemLanguages)),
      runningInterfaceLanguage_(std::move(runningInterfaceLanguage)) {}

ZiboLanguageSettings& ZiboLanguageSettings::shared() {
    static ZiboLanguageSettings settings(Preferences::shared(), systemLanguagesFromEnvironment,
                                         [] { return Localization::shared().language(); });
    return settings;
}

ZiboLanguage ZiboLanguageSettings::choice() const {
    const auto stored = ZiboLanguage::choicePreference.stored(preferences_);
    if (!stored) return ZiboLanguage::System;
    return ZiboLanguage::fromRawValue(*stored).value_or(ZiboLanguage::System);
}

QString ZiboLanguageSettings::systemCode() const {
    const QStringList languages = systemLanguages_();
    // With no language information at all the application speaks its first language.
    return supportedLanguageCode(languages.isEmpty() ? QStringLiteral("tr") : languages.first());
}

QString ZiboLanguageSettings::code() const {
    switch (choice().value()) {
        case ZiboLanguage::Tr:
            return QStringLiteral("tr");
        case ZiboLanguage::En:
            return QStringLiteral("en");
        case ZiboLanguage::System:
            return systemCode();
    }
    Q_UNREACHABLE();
}

QLocale ZiboLanguageSettings::locale() const {
    return QLocale(code() == u"tr" ? QStringLiteral("tr_TR") : QStringLiteral("en_US"));
}

void ZiboLanguageSettings::useForFormats() const {
    QLocale::setDefault(locale());
}

bool ZiboLanguageSettings::needsRelaunch() const {
    QString running = runningInterfaceLanguage_();
    if (running.isEmpty()) running = QStringLiteral("tr");
    return isTurkish(running) != isTurkish(code());
}

void ZiboLanguageSettings::apply(ZiboLanguage language) {
    ZiboLanguage::choicePreference.write(preferences_, language.rawValue());
    if (language == ZiboLanguage::System) {
        ZiboLanguage::interfaceLanguagesPreference.remove(preferences_);
    } else {
        ZiboLanguage::interfaceLanguagesPreference.write(preferences_, QStringList{language.rawValue()});
    }
}

QString ZiboLanguageSettings::startupInterfaceCode() const {
    const auto override = ZiboLanguage::interfaceLanguagesPreference.stored(preferences_);
    if (override && !override->isEmpty()) return supportedLanguageCode(override->first());
    return systemCode();
}

QStringList systemLanguagesFromEnvironment() {
    QStringList languages;
    for (const QString& language : qEnvironmentVariable("LANGUAGE").split(u':', Qt::SkipEmptyParts)) {
        if (namesALanguage(language)) languages << language;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (namesALanguage(value)) languages << value;
    }
    for (const QString& language : QLocale::system().uiLanguages()) {
        if (namesALanguage(language)) languages << language;
    }
    return languages;
}

QString supportedLanguageCode(const QString& languageIdentifier) {
    return isTurkish(languageIdentifier) ? QStringLiteral("tr") : QStringLiteral("en");
}

bool relaunchProgram(const QString& programPath, qint64 pid, DetachedProcessStarter& starter,
                     const std::function<void()>& quit) {
    const QStringList arguments{QStringLiteral("-c"), QString::fromLatin1(kRelaunchScript), programPath,
                                QString::number(pid)};
    if (!starter.startDetached(QStringLiteral("/bin/sh"), arguments)) {
        qCWarning(lcApp) << "Cannot start the shell that reopens tavlo; staying open";
        return false;
    }
    quit();
    return true;
}

namespace ZiboStoredText {

QString display(const QString& stored) {
    return display(stored, Localization::shared());
}

QString display(const QString& stored, const Localization& localization) {
    static const QStringList defaults{
        QStringLiteral("Gelenler"),     QStringLiteral("Genel"),          QStringLiteral("Tümü"),
        QStringLiteral("Klasörsüz"),    QStringLiteral("Yeni not"),       QStringLiteral("Notlar"),
        QStringLiteral("Mesajlar"),     QStringLiteral("Sıcak ve doğal"), QStringLiteral("Kısa ve net"),
        QStringLiteral("Biraz oyuncu"), QStringLiteral("Kadın"),          QStringLiteral("Erkek"),
        QStringLiteral("Diğer"),        QStringLiteral("E-posta"),
    };
    return defaults.contains(stored) ? localization.translate(stored) : stored;
}

}  // namespace ZiboStoredText

}  // namespace tavlo::core
