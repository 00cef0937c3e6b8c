#include "island/MokuIslandAlignment.h"

#include "core/Localization.h"

namespace tavlo::island::alignments {

namespace {

struct AlignmentRow {
    MokuIslandAlignment alignment;
    const char* raw;
    const char* title;
};

constexpr AlignmentRow alignmentRows[] = {
    {MokuIslandAlignment::leading, "leading", "Solda"},
    {MokuIslandAlignment::center, "center", "Ortada"},
    {MokuIslandAlignment::trailing, "trailing", "Sağda"},
    {MokuIslandAlignment::free, "free", "Serbest"},
};

}  // namespace

QList<MokuIslandAlignment> allCases() {
    QList<MokuIslandAlignment> all;
    for (const AlignmentRow& row : alignmentRows) all.append(row.alignment);
    return all;
}

QString rawValue(MokuIslandAlignment alignment) {
    return QString::fromLatin1(alignmentRows[static_cast<int>(alignment)].raw);
}

std::optional<MokuIslandAlignment> fromRawValue(const QString& raw) {
    for (const AlignmentRow& row : alignmentRows)
        if (raw == QLatin1String(row.raw)) return row.alignment;
    return std::nullopt;
}

QString title(MokuIslandAlignment alignment) {
    return core::localized(alignmentRows[static_cast<int>(alignment)].title);
}

}  // namespace tavlo::island::alignments
