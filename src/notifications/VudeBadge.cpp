#include "notifications/VudeBadge.h"

#include <algorithm>

#include "core/Localization.h"

namespace tavlo::notifications {

VudeBadge VudeBadge::fromText(const QString& text) {
    const QString cut = text.trimmed().left(kMaxTextLength);
    if (cut.isEmpty() || cut == QLatin1String("0")) return absent();
    return value(cut);
}

std::optional<qint64> VudeBadge::number() const {
    if (kind_ == Kind::unavailable) return std::nullopt;
    if (kind_ == Kind::absent) return 0;
    QString digits;
    for (const QChar c : text_.trimmed()) {
        if (c.isDigit()) {
            digits.append(c);
            continue;
        }
        if (c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char(' ')) return std::nullopt;
    }
    if (digits.isEmpty()) return std::nullopt;
    // Only ASCII digits read as a number; other scripts' digits and overflow fail.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 parsed = digits.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return parsed;
}

int VudeBadge::notificationCount() const {
    if (kind_ != Kind::value) return 0;
    const std::optional<qint64> n = number();
    return n ? int(std::clamp<qint64>(*n, 0, kMaxCount)) : 1;
}

QString VudeBadge::label() const {
    switch (kind_) {
        case Kind::unavailable:
            return core::localized("Gösterge okunamadı · Uygulama Vude’de açık olmalı");
        case Kind::absent:
            return core::localized("Vude’de bildirim göstergesi yok");
        case Kind::value:
            break;
    }
    return core::localized("Vude göstergesi: ") + text_;
}

QString VudeBadge::notificationLabel() const {
    const std::optional<qint64> n = number();
    if (!n || *n < 1) return core::localized("Bildirim var");
    return QString::number(*n) + core::localized(" bildirim");
}

bool VudeBadge::increased(const VudeBadge& previous) const {
    if (kind_ != Kind::value) return false;
    switch (previous.kind_) {
        case Kind::unavailable:
            return false;
        case Kind::absent: {
            const std::optional<qint64> n = number();
            return !n || *n > 0;
        }
        case Kind::value:
            break;
    }
    if (previous == *this) return false;
    const std::optional<qint64> before = previous.number();
    const std::optional<qint64> now = number();
    if (!before || !now) return true;
    return *before < *now;
}

}  // namespace tavlo::notifications
