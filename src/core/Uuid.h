#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// UUIDs are written in their canonical 36-character form with upper-case hex
// digits and no braces.
namespace tavlo::core {

QString newUuidText();
QString uuidText(const QUuid& uuid);
// Accepts the canonical form in either letter case; braces or any other shape give nullopt.
std::optional<QUuid> parseUuid(const QString& text);

}  // namespace tavlo::core
