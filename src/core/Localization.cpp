#include "core/Localization.h"

#include <QDirIterator>
#include <QFile>

#include "core/Logging.h"
#include "core/ZiboLanguage.h"

namespace tavlo::core {

namespace {

const QString kTablesFolder = QStringLiteral(":/tavlo/translations");

QString unescape(QStringView field) {
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c != u'\\' || i + 1 == field.size()) {
            text += c;
            continue;
        }
        const QChar escaped = field[++i];
        if (escaped == u't') {
            text += u'\t';
        } else if (escaped == u'n') {
            text += u'\n';
        } else if (escaped == u'\\') {
            text += u'\\';
        } else {
            text += c;
            text += escaped;
        }
    }
    return text;
}

QHash<QString, QString> loadBuiltInTables() {
    QHash<QString, QString> english;
    QDirIterator files(kTablesFolder, {QStringLiteral("*.tsv")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcApp) << "Cannot read translation table" << path << file.errorString();
            continue;
        }
        const auto table = parseTranslationTable(file.readAll(), path);
        for (auto it = table.begin(); it != table.end(); ++it) {
            const auto existing = english.constFind(it.key());
            if (existing != english.cend() && existing.value() != it.value()) {
                qCWarning(lcApp) << "Conflicting English for" << it.key() << "in" << path;
                continue;
            }
            english.insert(it.key(), it.value());
        }
    }
    return english;
}

}  // namespace

QHash<QString, QString> parseTranslationTable(QByteArrayView text, const QString& sourceName) {
    QHash<QString, QString> table;
    const QString content = QString::fromUtf8(text);
    const auto lines = QStringView(content).split(u'\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        QStringView line = lines[number];
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const auto fields = line.split(u'\t');
        if (fields.size() != 2 || fields[0].isEmpty() || fields[1].isEmpty()) {
            qCWarning(lcApp).noquote() << sourceName << "line" << number + 1 << "is not Turkish<TAB>English";
            continue;
        }
        table.insert(unescape(fields[0]), unescape(fields[1]));
    }
    return table;
}

Localization::Localization(const QString& language) : Localization(language, EnglishReader(loadBuiltInTables)) {}

Localization::Localization(const QString& language, QHash<QString, QString> english)
    : Localization(language, [english = std::move(english)] { return english; }) {}

Localization::Localization(const QString& language, EnglishReader readEnglish) : readEnglish_(std::move(readEnglish)) {
    setLanguage(language);
}

Localization& Localization::shared() {
    static Localization localization(ZiboLanguageSettings::shared().startupInterfaceCode());
    return localization;
}

void Localization::setLanguage(const QString& code) {
    inEnglish_ = code == u"en";
}

QString Localization::language() const {
    return inEnglish_ ? QStringLiteral("en") : QStringLiteral("tr");
}

QString Localization::translate(const QString& turkish) const {
    return inEnglish_ ? englishOf(turkish) : turkish;
}

QString Localization::englishOf(const QString& turkish) const {
    return english().value(turkish, turkish);
}

const QHash<QString, QString>& Localization::english() const {
    // Texts are translated on worker threads too.
    std::call_once(read_, [this] { english_ = readEnglish_(); });
    return english_;
}

QString localized(const char* turkishUtf8) {
    return localized(QString::fromUtf8(turkishUtf8));
}

QString localized(const QString& turkish) {
    return Localization::shared().translate(turkish);
}

QString englishText(const char* turkishUtf8) {
    return Localization::shared().englishOf(QString::fromUtf8(turkishUtf8));
}

}  // namespace tavlo::core
