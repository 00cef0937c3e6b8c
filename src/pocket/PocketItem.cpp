#include "pocket/PocketItem.h"

#include <QFileInfo>
#include <QUrl>

#include "core/Localization.h"
#include "core/Text.h"

namespace tavlo::pocket {
namespace {

constexpr int kTitleGraphemes = 36;

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(0x0085) || c == QChar(0x2028) || c == QChar(0x2029);
}

QString lastPathComponent(QString path) {
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    if (path == QStringLiteral("/")) return path;
    return path.mid(path.lastIndexOf(u'/') + 1);
}

}  // namespace

QString kindRawValue(PocketItem::Kind kind) {
    switch (kind) {
        case PocketItem::Kind::File:
            return QStringLiteral("file");
        case PocketItem::Kind::Url:
            return QStringLiteral("url");
        case PocketItem::Kind::Text:
            break;
    }
    return QStringLiteral("text");
}

std::optional<PocketItem::Kind> kindFromRawValue(const QString& raw) {
    if (raw == QLatin1String("file")) return PocketItem::Kind::File;
    if (raw == QLatin1String("url")) return PocketItem::Kind::Url;
    if (raw == QLatin1String("text")) return PocketItem::Kind::Text;
    return std::nullopt;
}

bool isApplicationPath(const QString& path, Qt::CaseSensitivity sensitivity) {
    return path.endsWith(QLatin1String(".desktop"), sensitivity);
}

PocketItem PocketItem::made(Kind kind, QString value, QDateTime addedAt) {
    PocketItem item;
    item.id = QUuid::createUuid();
    item.kind = kind;
    item.value = std::move(value);
    item.addedAt = std::move(addedAt);
    return item;
}

QString PocketItem::key() const {
    return kindRawValue(kind) + u':' + value;
}

namespace {

// The name, the file's name, the host or the first line, with whatever direction marks it holds.
QString titleAsStored(const PocketItem& item) {
    if (item.displayName && !item.displayName->isEmpty()) return *item.displayName;
    switch (item.kind) {
        case PocketItem::Kind::File:
            return lastPathComponent(item.value);
        case PocketItem::Kind::Url: {
            const QUrl url(item.value, QUrl::StrictMode);
            if (!url.isValid() || url.host().isEmpty()) return core::localized("Bağlantı");
            return url.host().remove(QStringLiteral("www."));
        }
        case PocketItem::Kind::Text:
            break;
    }
    qsizetype end = 0;
    while (end < item.value.size() && !isLineBreak(item.value.at(end))) ++end;
    return core::graphemePrefix(item.value.left(end), kTitleGraphemes);
}

}  // namespace

QString PocketItem::title() const {
    return core::shownAsWritten(titleAsStored(*this));
}

QString PocketItem::kindLabel() const {
    switch (kind) {
        case Kind::Text:
            return core::localized("Metin");
        case Kind::Url:
            return core::localized("Bağlantı");
        case Kind::File:
            break;
    }
    if (isApplicationPath(value)) return core::localized("Uygulama");
    if (QFileInfo(value).isDir()) return core::localized("Klasör");
    return core::localized("Dosya");
}

}  // namespace tavlo::pocket
