#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tavlo::server {

// Spots an address whose mail domain is a letter or two off a widely used
// provider, so that sign-in can offer the corrected address before sending a code.
class ZiboEmailTypo {
public:
    ZiboEmailTypo() = delete;

    // The known provider domains; on a tie the earlier one wins.
    static const QStringList& domains();

    // For an address already trimmed and lower-cased: the same address with the
    // nearest known domain, when the typed domain is a near miss of it.
    static std::optional<QString> suggestion(const QString& address);

    // Optimal-string-alignment distance counted in user-perceived characters:
    // insertions, deletions, substitutions and swaps of two neighbours.
    static int distance(const QString& a, const QString& b);
};

}  // namespace tavlo::server
