#include "platform/linux/NotmuchMailIndex.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>

#include "core/Text.h"

namespace tavlo::platform {
namespace {

struct Run {
    std::optional<MailIndexFailure> failure;
    QByteArray output;
};

Run runNotmuch(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        return {MailIndexFailure{MailIndexFailure::Kind::NotStarted, process.errorString()}, {}};
    }
    process.waitForFinished(-1);
    const QByteArray output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QString detail = QString::fromUtf8(process.readAllStandardError());
        if (detail.isEmpty()) detail = process.errorString();
        return {MailIndexFailure{MailIndexFailure::Kind::Failed, detail}, {}};
    }
    return {std::nullopt, output};
}

// One character as an extended regular expression that matches it in every
// letter case, the Turkish dotted and dotless i included.
QString caselessCharacter(const QString& character) {
    QStringList variants{character};
    for (const QString& variant :
         {character.toLower(), character.toUpper(), core::turkishLower(character), core::turkishUpper(character)}) {
        if (!variants.contains(variant)) variants.append(variant);
    }
    static const QString special = QStringLiteral("\\^$.|?*+()[]{}");
    for (QString& variant : variants) {
        QString escaped;
        for (const QChar unit : variant) {
            if (special.contains(unit)) escaped += QLatin1Char('\\');
            escaped += unit;
        }
        variant = escaped;
    }
    if (variants.size() == 1) return variants.first();
    return QLatin1Char('(') + variants.join(QLatin1Char('|')) + QLatin1Char(')');
}

}  // namespace

QString NotmuchMailIndex::inboxQuery(const QString& text) {
    QString pattern;
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        const char32_t point = codePoint;
        pattern += caselessCharacter(QString::fromUcs4(&point, 1));
    }
    // Inside a quoted notmuch term a double quote is written twice.
    const QString term = QStringLiteral("\"/%1/\"").arg(pattern.replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    return QStringLiteral("tag:inbox and (from:%1 or subject:%1)").arg(term);
}

MailIndexAnswer NotmuchMailIndex::searchInbox(const QString& text, int newestLimit) const {
    const QString query = inboxQuery(text);
    const Run count = runNotmuch(
        program_, {QStringLiteral("count"), QStringLiteral("--output=threads"), QStringLiteral("--"), query});
    if (count.failure) return *count.failure;
    MailMatches matches;
    matches.total = QString::fromUtf8(count.output).trimmed().toInt();
    if (matches.total < 1 || newestLimit < 1) return matches;

    const Run search =
        runNotmuch(program_, {QStringLiteral("search"), QStringLiteral("--format=json"),
                              QStringLiteral("--output=summary"), QStringLiteral("--sort=newest-first"),
                              QStringLiteral("--limit=%1").arg(newestLimit), QStringLiteral("--"), query});
    if (search.failure) return *search.failure;
    const QJsonArray threads = QJsonDocument::fromJson(search.output).array();
    for (const QJsonValue& value : threads) {
        const QJsonObject thread = value.toObject();
        matches.newest.append(MailSummary{
            QDateTime::fromSecsSinceEpoch(thread.value(QStringLiteral("timestamp")).toInteger()),
            thread.value(QStringLiteral("authors")).toString(),
            thread.value(QStringLiteral("subject")).toString(),
        });
    }
    return matches;
}

}  // namespace tavlo::platform
