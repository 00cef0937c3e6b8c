#include "server/ZiboEmailTypo.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace tavlo::server {
namespace {

QStringList graphemes(const QString& text) {
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start) clusters.append(text.mid(start, end - start));
        start = end;
    }
    return clusters;
}

}  // namespace

const QStringList& ZiboEmailTypo::domains() {
    static const QStringList known = {
        QStringLiteral("gmail.com"),    QStringLiteral("hotmail.com"),    QStringLiteral("outlook.com"),
        QStringLiteral("yahoo.com"),    QStringLiteral("icloud.com"),     QStringLiteral("live.com"),
        QStringLiteral("yandex.com"),   QStringLiteral("hotmail.com.tr"), QStringLiteral("outlook.com.tr"),
        QStringLiteral("yahoo.com.tr"), QStringLiteral("yandex.com.tr"),  QStringLiteral("windowslive.com"),
        QStringLiteral("msn.com"),      QStringLiteral("me.com"),         QStringLiteral("aol.com"),
        QStringLiteral("mail.com"),     QStringLiteral("gmx.com"),        QStringLiteral("protonmail.com"),
        QStringLiteral("proton.me"),    QStringLiteral("mynet.com"),      QStringLiteral("ttmail.com"),
    };
    return known;
}

std::optional<QString> ZiboEmailTypo::suggestion(const QString& address) {
    const QStringList parts = address.split(QLatin1Char('@'));
    if (parts.size() != 2 || parts[0].isEmpty()) return std::nullopt;
    const QString& domain = parts[1];
    if (domains().contains(domain)) return std::nullopt;

    const QString* nearest = nullptr;
    int nearestDistance = 0;
    for (const QString& known : domains()) {
        const int d = distance(domain, known);
        if (nearest == nullptr || d < nearestDistance) {
            nearest = &known;
            nearestDistance = d;
        }
    }
    if (nearest == nullptr || nearestDistance < 1) return std::nullopt;

    // Short domains are easy to hit by accident, so they take a single slip only.
    const int knownLength = static_cast<int>(graphemes(*nearest).size());
    const bool nearMiss = (nearestDistance == 1 && knownLength <= 8) || (nearestDistance <= 2 && knownLength >= 9);
    if (!nearMiss) return std::nullopt;
    return parts[0] + QLatin1Char('@') + *nearest;
}

int ZiboEmailTypo::distance(const QString& a, const QString& b) {
    const QStringList s = graphemes(a);
    const QStringList t = graphemes(b);
    const qsizetype rows = s.size();
    const qsizetype columns = t.size();
    if (rows == 0) return static_cast<int>(columns);
    if (columns == 0) return static_cast<int>(rows);

    std::vector<std::vector<int>> cell(rows + 1, std::vector<int>(columns + 1, 0));
    for (qsizetype i = 0; i <= rows; ++i) cell[i][0] = static_cast<int>(i);
    for (qsizetype j = 0; j <= columns; ++j) cell[0][j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= rows; ++i) {
        for (qsizetype j = 1; j <= columns; ++j) {
            const int substitution = s[i - 1] == t[j - 1] ? 0 : 1;
            cell[i][j] = std::min({cell[i - 1][j] + 1, cell[i][j - 1] + 1, cell[i - 1][j - 1] + substitution});
            if (i >= 2 && j >= 2 && s[i - 1] == t[j - 2] && s[i - 2] == t[j - 1]) {
                cell[i][j] = std::min(cell[i][j], cell[i - 2][j - 2] + 1);
            }
        }
    }
    return cell[rows][columns];
}

}  // namespace tavlo::server
