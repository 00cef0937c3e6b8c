#include "notifications/NotificationMarkup.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringView>

#include <vector>

namespace tavlo::notifications {
namespace {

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

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiLetterOrDigit(QChar c) {
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

// Where the body's tags end, read in one pass each way so that a body of any length costs time in
// proportion to it: a "<" that never closes is looked at once, never again for each later character.
class TagEnds {
public:
    explicit TagEnds(QStringView body) : body_(body), nextAngle_(body.size() + 1), nextCommentClose_(body.size() + 1) {
        const qsizetype size = body.size();
        nextAngle_[size] = size;
        nextCommentClose_[size] = kNone;
        for (qsizetype i = size - 1; i >= 0; --i) {
            const QChar c = body[i];
            nextAngle_[i] = c == u'<' || c == u'>' ? i : nextAngle_[i + 1];
            nextCommentClose_[i] = closesComment(i) ? i : nextCommentClose_[i + 1];
        }
    }

    static constexpr qsizetype kNone = -1;

    // The end (past its ">") of the tag that starts at `open`, a "<", or kNone; `name` is set to its element's
    // name where it has one. A tag is "<", an optional "/", then a name, a comment ("!--" up to the first "--"
    // that the tag's ">" follows) or a "!" or "?" form, then anything but angle brackets up to ">".
    qsizetype tagEnd(qsizetype open, QStringView* name) const {
        qsizetype at = open + 1;
        if (at < body_.size() && body_[at] == u'/') ++at;
        if (at >= body_.size()) return kNone;
        if (isAsciiLetter(body_[at])) {
            qsizetype nameEnd = at;
            while (nameEnd < body_.size() && isAsciiLetterOrDigit(body_[nameEnd])) ++nameEnd;
            *name = body_.mid(at, nameEnd - at);
            return closingAngleFrom(nameEnd);
        }
        if (body_[at] != u'!' && body_[at] != u'?') return kNone;
        if (body_.mid(at).startsWith(u"!--")) {
            const qsizetype close = nextCommentClose_[at + 3];
            if (close != kNone) return closingAngleFrom(close + 2);
        }
        return closingAngleFrom(at + 1);
    }

private:
    // Past the ">" when the first angle bracket from `from` on is one.
    qsizetype closingAngleFrom(qsizetype from) const {
        const qsizetype angle = nextAngle_[from];
        return angle < body_.size() && body_[angle] == u'>' ? angle + 1 : kNone;
    }

    // A "--" at `i` that the tag's ">" follows with no angle bracket between.
    bool closesComment(qsizetype i) const {
        if (i + 1 >= body_.size() || body_[i] != u'-' || body_[i + 1] != u'-') return false;
        const qsizetype angle = nextAngle_[i + 2];
        return angle < body_.size() && body_[angle] == u'>';
    }

    QStringView body_;
    std::vector<qsizetype> nextAngle_;
    std::vector<qsizetype> nextCommentClose_;
};

QString withoutTags(const QString& body) {
    const TagEnds tags(body);
    QString text;
    text.reserve(body.size());
    qsizetype from = 0;
    for (qsizetype at = body.indexOf(u'<'); at >= 0; at = body.indexOf(u'<', at)) {
        QStringView name;
        const qsizetype end = tags.tagEnd(at, &name);
        if (end == TagEnds::kNone) {
            ++at;  // a "<" that starts no tag stays as written
            continue;
        }
        text += QStringView(body).mid(from, at - from);
        if (name.compare(QLatin1String("br"), Qt::CaseInsensitive) == 0) text += u'\n';
        from = end;
        at = end;
    }
    text += QStringView(body).mid(from);
    return text;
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
