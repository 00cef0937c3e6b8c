#include "ui/Typography.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace tavlo::ui {
namespace {

QFont sized(QFont font, double points, QFont::Weight weight) {
    // Qt's points are 1/72 inch at the screen's 96 logical dots per inch; the
    // design's points are logical pixels.
    font.setPointSizeF(points * 72.0 / 96.0);
    font.setWeight(weight);
    return font;
}

// Codes, clocks and counters are digits and Latin letters; each must take the
// place of any other. Fontconfig marks a family monospaced only when every
// glyph it has is one width, which a family with a few wide or combining
// glyphs (Noto Sans Mono) is not, so the advances themselves are compared.
bool drawsCharactersOfOneWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('0'));
    const auto same = [&](char first, char last) {
        for (char character = first; character <= last; ++character)
            if (metrics.horizontalAdvance(QLatin1Char(character)) != width) return false;
        return true;
    };
    return width > 0 && same('0', '9') && same('A', 'Z') && same('a', 'z');
}

// The first installed family whose characters have one width, those fontconfig
// calls monospaced first; the desktop's own family when none has.
QFont familyOfOneWidth(const QFont& font) {
    const QStringList families = QFontDatabase::families();
    for (const bool marked : {true, false}) {
        for (const QString& family : families) {
            if (QFontDatabase::isFixedPitch(family) != marked) continue;
            QFont candidate = font;
            candidate.setFamilies({family});
            if (drawsCharactersOfOneWidth(candidate)) return candidate;
        }
    }
    return font;
}

}  // namespace

QFont font(double points, QFont::Weight weight) {
    return sized(QGuiApplication::font(), points, weight);
}

QFont monospacedSystemFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A family missing from the machine then resolves to a monospaced one
    // rather than the desktop's proportional default, when Qt finds one.
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    if (drawsCharactersOfOneWidth(font)) return font;
    // The family the desktop names is proportional, or what it fell back to is.
    static const QFont found = familyOfOneWidth(font);
    QFont chosen = found;
    chosen.setPointSizeF(font.pointSizeF());
    return chosen;
}

QFont monospacedFont(double points, QFont::Weight weight) {
    return sized(monospacedSystemFont(), points, weight);
}

QFont captionFont(QFont base) {
    base.setPointSizeF(base.pointSizeF() * 0.85);
    return base;
}

}  // namespace tavlo::ui
