#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tavlo::island {

// Where the island sits on its screen, in the order the settings picker lists them.
enum class MokuIslandAlignment { leading, center, trailing, free };

namespace alignments {

QList<MokuIslandAlignment> allCases();
QString rawValue(MokuIslandAlignment alignment);
// Exact, case-sensitive match of a raw value.
std::optional<MokuIslandAlignment> fromRawValue(const QString& raw);
QString title(MokuIslandAlignment alignment);

}  // namespace alignments
}  // namespace tavlo::island
