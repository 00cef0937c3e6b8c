#include "notifications/NotificationMarkup.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringView>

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

// Where the body's tags end, found by scanning forward: each scan for the next angle bracket or the next comment
// close is remembered, and a later question within what it covered is answered from it, so a body of any length
// costs time in proportion to it (a "<" that never closes is looked past once, never again for each later
// character) and nothing of its length is kept.
class TagEnds {
public:
    explicit TagEnds(QStringView body) : body_(body) {}

    static constexpr qsizetype kNone = -1;

    // The end (past its ">") of the tag that starts at `open`, a "<", or kNone; `name` is set to its element's
    // name where it has one. A tag is "<", an optional "/", then a name, a comment ("!--" up to the first "--"
    // that the tag's ">" follows) or a "!" or "?" form, then anything but angle brackets up to ">".
    qsizetype tagEnd(qsizetype open, QStringView* name) {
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
            const qsizetype close = nextCommentClose(at + 3);
            if (close != kNone) return closingAngleFrom(close + 2);
        }
        return closingAngleFrom(at + 1);
    }

private:
    // A scan's answer for every position from `from` up to `found`: nothing it looks for lies before `found`.
    struct Scanned {
        qsizetype from = 0;
        qsizetype found = -1;
        bool covers(qsizetype position) const { return position >= from && position <= found; }
    };

    // The first angle bracket at or after `from`, else the body's size.
    qsizetype nextAngle(qsizetype from) {
        if (!angle_.covers(from)) {
            qsizetype at = from;
            while (at < body_.size() && body_[at] != u'<' && body_[at] != u'>') ++at;
            angle_ = {from, at};
        }
        return angle_.found;
    }

    // Past the ">" when the first angle bracket from `from` on is one.
    qsizetype closingAngleFrom(qsizetype from) {
        const qsizetype angle = nextAngle(from);
        return angle < body_.size() && body_[angle] == u'>' ? angle + 1 : kNone;
    }

    // The first "--" at or after `from` that the tag's ">" follows with no angle bracket between, or kNone.
    qsizetype nextCommentClose(qsizetype from) {
        if (!commentClose_.covers(from)) {
            qsizetype at = from;
            while (at + 1 < body_.size() &&
                   !(body_[at] == u'-' && body_[at + 1] == u'-' && closingAngleFrom(at + 2) != kNone))
                ++at;
            // None found: the scan covered the rest of the body.
            commentClose_ = {from, at + 1 < body_.size() ? at : body_.size()};
        }
        return commentClose_.found < body_.size() ? commentClose_.found : kNone;
    }

    QStringView body_;
    Scanned angle_;
    Scanned commentClose_;
};

QString withoutTags(const QString& body) {
    TagEnds tags(body);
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
