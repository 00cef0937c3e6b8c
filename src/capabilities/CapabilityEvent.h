#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "capabilities/CapabilityKind.h"

namespace tavlo::capabilities {

// A short-lived event raised by a monitor. Every value is its own occurrence:
// two events with equal texts and dates still have different ids.
class CapabilityEvent {
public:
    CapabilityEvent(QString title, QString detail, QDateTime date,
                    std::optional<CapabilityReaction> reaction = std::nullopt);

    const QString& title() const { return title_; }
    const QString& detail() const { return detail_; }
    // A fresh upper-case UUID drawn at creation; notices use it as their signature.
    const QString& id() const { return id_; }
    const QDateTime& date() const { return date_; }
    std::optional<CapabilityReaction> reaction() const { return reaction_; }

    // From its own date until exactly two minutes later; never before its date.
    bool active(const QDateTime& now) const;
    // The first instant it is no longer active.
    QDateTime end() const;

    friend bool operator==(const CapabilityEvent&, const CapabilityEvent&) = default;

private:
    QString title_;
    QString detail_;
    QString id_;
    QDateTime date_;
    std::optional<CapabilityReaction> reaction_;
};

}  // namespace tavlo::capabilities
