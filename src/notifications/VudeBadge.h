#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace tavlo::notifications {

// One reading of an application's launcher badge.
class VudeBadge {
public:
    enum class Kind { value, unavailable, absent };
    static constexpr int kMaxTextLength = 40;
    static constexpr int kMaxCount = 1000000;

    // No reading is an unreadable badge.
    VudeBadge() : VudeBadge(Kind::unavailable, {}) {}
    static VudeBadge value(QString text) { return VudeBadge(Kind::value, std::move(text)); }
    static VudeBadge unavailable() { return VudeBadge(Kind::unavailable, {}); }
    static VudeBadge absent() { return VudeBadge(Kind::absent, {}); }
    // The badge a launcher shows for this text: trimmed and cut to 40
    // characters; empty and "0" show no badge.
    static VudeBadge fromText(const QString& text);

    Kind kind() const { return kind_; }
    // The badge text of a value reading; empty otherwise.
    const QString& text() const { return text_; }

    // The number the badge shows when it is only digits with group separators.
    std::optional<qint64> number() const;
    int notificationCount() const;
    QString label() const;
    QString notificationLabel() const;
    // Whether the badge grew since `previous`.
    bool increased(const VudeBadge& previous) const;

    friend bool operator==(const VudeBadge&, const VudeBadge&) = default;

private:
    VudeBadge(Kind kind, QString text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_;
    QString text_;
};

}  // namespace tavlo::notifications
