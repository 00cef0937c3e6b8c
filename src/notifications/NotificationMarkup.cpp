#include "notifications/NotificationMarkup.h"

#include <QHash>
#include <QRegularExpression>

namespace tavlo::notifications {
namespace {

// A tag: "<", a name (or "/" and a name, or "!" / "?" forms), then anything but angle brackets.
const QRegularExpression& tagPattern() {
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*|!--.*?--|[!?][^<>]*)[^<>]*>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    return tag;
}

const QRegularExpression& entityPattern() {
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z]+);"));
    return entity;
}

QString decodedEntity(const QString& name) {
    if (name.startsWith(u'#')) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QString(QChar(0xA0))}};
    return named.value(name);
}

QString withoutTags(const QString& body) {
    QString text;
    qsizetype from = 0;
    for (auto tags = tagPattern().globalMatch(body); tags.hasNext();) {
        const QRegularExpressionMatch tag = tags.next();
        text += QStringView(body).mid(from, tag.capturedStart() - from);
        if (tag.captured(2).compare(QLatin1String("br"), Qt::CaseInsensitive) == 0) text += u'\n';
        from = tag.capturedEnd();
    }
    return text + body.mid(from);
}

}  // namespace

QString plainTextOfNotificationMarkup(const QString& body) {
    const QString text = withoutTags(body);
    QString plain;
    qsizetype from = 0;
    for (auto entities = entityPattern().globalMatch(text); entities.hasNext();) {
        const QRegularExpressionMatch entity = entities.next();
        const QString decoded = decodedEntity(entity.captured(1));
        if (decoded.isEmpty()) continue;  // not an entity: kept as written
        plain += QStringView(text).mid(from, entity.capturedStart() - from);
        plain += decoded;
        from = entity.capturedEnd();
    }
    return plain + text.mid(from);
}

}  // namespace tavlo::notifications
