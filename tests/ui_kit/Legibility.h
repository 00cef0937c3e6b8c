#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <functional>

#include "Contrast.h"
#include "KitFixture.h"
#include "ui/SchemePalette.h"
#include "ui/kit/StatusPill.h"

namespace tavlo::ui::kit::test {

// A picture of a window in one colour scheme, at scale 1 and 2.
struct SchemePicture {
    vude::ColorScheme scheme;
    QImage image;
    QImage sharp;
};

// What a stretch of a picture shows: the colour that covers most of it (the
// plate under a text) and the colour that stands out most from it (the ink;
// glyph strokes reach their full colour in a picture at scale 2).
struct Ink {
    QColor plate;
    QColor ink;
    double contrast() const { return contrastRatio(plate, ink); }
};

inline Ink inkOf(const QImage& image, const QRect& logical) {
    const qreal ratio = image.devicePixelRatio();
    const QRect area = QRect((QPointF(logical.topLeft()) * ratio).toPoint(), (QSizeF(logical.size()) * ratio).toSize())
                           .intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    if (counts.isEmpty()) return {};
    Ink found;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), found.plate = QColor(it.key());
    found.ink = found.plate;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
        if (contrastRatio(QColor(*it), found.plate) > found.contrast()) found.ink = QColor(*it);
    return found;
}

// The colour a symbol is drawn in: its most opaque pixel.
inline QColor pixmapInk(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink = Qt::transparent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > ink.alpha()) ink = image.pixelColor(x, y);
    return ink;
}
// A symbol is drawn in one colour: every pixel that shows is of one hue and
// lightness (a picture of many colours, such as a face or an application's
// icon, is no symbol).
inline bool isSymbolPicture(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor ink = pixmapInk(pixmap);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 128) continue;
            if (std::abs(pixel.red() - ink.red()) > 24 || std::abs(pixel.green() - ink.green()) > 24 ||
                std::abs(pixel.blue() - ink.blue()) > 24)
                return false;
        }
    return true;
}
inline QColor iconInk(const QIcon& icon, const QSize& size, QIcon::Mode mode) {
    return pixmapInk(icon.pixmap(size, 2.0, mode));
}

// The least contrast a text keeps from its plate, and the least a symbol or
// another mark that carries meaning keeps.
constexpr double kLegibleText = 4.5;
constexpr double kLegibleSymbol = 3.0;

// The pixels of a symbol drawn in `logical` (of the picture at scale 2) stand
// out at least 3:1 from the plate under them.
inline void expectLegibleMark(const SchemePicture& picture, const QRect& logical, const std::string& name) {
    const Ink ink = inkOf(picture.sharp, logical);
    EXPECT_GE(ink.contrast(), kLegibleSymbol)
        << name << " drawn in " << ink.ink.name().toStdString() << " on " << ink.plate.name().toStdString();
}

// Texts (on buttons, in labels, fields and status pills) in `window` stand out at least 4.5:1
// from their plates, symbols at least 3:1: both the colour a symbol is given
// and the pixels of a button that shows only a symbol. Disabled controls are
// held to nothing, and neither are the labels `exempt` names.
inline void expectLegible(QWidget& window, const SchemePicture& picture,
                          const std::function<bool(const QLabel&)>& exempt = {}) {
    const auto area = [&](QWidget* widget) {
        return widget->visibleRegion().boundingRect().translated(widget->mapTo(&window, QPoint()));
    };
    // Only what is wholly in view can be judged; a text the scroll area cuts is not.
    const auto inView = [&](QWidget* widget) {
        return widget->isVisibleTo(&window) && widget->isEnabled() &&
               widget->visibleRegion().boundingRect() == widget->rect();
    };
    const auto expectText = [&](QWidget* widget, const QString& text) {
        if (text.trimmed().isEmpty() || !inView(widget)) return;
        const Ink ink = inkOf(picture.sharp, area(widget));
        EXPECT_GE(ink.contrast(), kLegibleText)
            << '"' << text.toStdString() << "\" (" << widget->metaObject()->className() << ") in "
            << ink.ink.name().toStdString() << " on " << ink.plate.name().toStdString();
    };
    const auto expectSymbol = [&](QWidget* widget, const QColor& drawn, const QString& name) {
        const QColor plate = inkOf(picture.sharp, area(widget)).plate;
        const QColor symbol = blended(drawn, plate);
        EXPECT_GE(contrastRatio(symbol, plate), kLegibleSymbol)
            << "the symbol of " << name.toStdString() << " in " << symbol.name().toStdString() << " on "
            << plate.name().toStdString();
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (exempt && exempt(*label)) continue;
        expectText(label, label->text());
        // A symbol shown as a picture, such as a field's magnifying glass.
        if (!label->pixmap().isNull() && inView(label) && isSymbolPicture(label->pixmap()))
            expectSymbol(label, pixmapInk(label->pixmap()), label->objectName());
    }
    // A state's pill paints its text and symbol itself, in one colour on its faint plate.
    for (StatusPill* pill : window.findChildren<StatusPill*>()) expectText(pill, pill->text());
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        expectText(field, field->text().isEmpty() ? field->placeholderText() : field->text());
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        expectText(button, button->text());
        if (button->icon().isNull() || !inView(button)) continue;
        const QString name = button->accessibleName() + button->text() + " (" + button->metaObject()->className() +
                             ' ' + button->objectName() + ')';
        expectSymbol(button, iconInk(button->icon(), button->iconSize(), QIcon::Normal), name);
        if (button->text().isEmpty()) expectLegibleMark(picture, area(button), "the symbol of " + name.toStdString());
    }
}

// The window painted in `scheme` as the shell paints the application, saved
// as "<name>-<scheme>" at scale 1 and 2; every text and symbol in view is
// held to legibility.
inline SchemePicture pictureInScheme(KitAppearance& look, QWidget& window, const QString& name,
                                     vude::ColorScheme scheme, const std::function<bool(const QLabel&)>& exempt = {}) {
    look.paint(scheme);
    QApplication::processEvents();
    const QColor base = ui::roleColour(ui::ColourRole::base, scheme);
    const QString file = name + '-' + schemeName(scheme);
    SchemePicture picture{scheme, screenshot(window, file, base), render(window, 2, base)};
    expectLegible(window, picture, exempt);
    return picture;
}

}  // namespace tavlo::ui::kit::test
