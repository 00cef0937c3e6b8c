#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// The monochrome symbols every view draws, by their design names ("bell.fill",
// "trash", "mic"...). Each has the desktop theme's symbolic icon where the
// theme draws one, and a drawing of our own, so a machine without an icon
// theme still shows it.
namespace tavlo::ui {

// Every known symbol name.
QStringList symbolNames();
bool isKnownSymbol(const QString& name);
// The icon-theme name the symbol is looked up by; empty when no theme icon fits
// and our drawing is always used.
QString themeName(const QString& name);

// The theme's icon, else our drawing; a null icon for an unknown name. Always
// a mask icon: only its alpha counts, so callers tint it.
QIcon symbolIcon(const QString& name);
// Our own drawing of the symbol, whatever the theme holds.
QIcon drawnSymbol(const QString& name);
// The symbol in one colour as an icon of 16 logical pixels, sharp at scale 1 and 2.
QIcon tintedSymbolIcon(const QString& name, const QColor& color);
// The symbol in one colour, drawn at `side` logical pixels for scale 2, as one
// icon per name, side and colour for the life of the process (main thread
// only). Qt's pixmap cache keeps each size it paints an icon's pixmap at under
// that pixmap's own key, so a view that made this icon afresh each time it
// opened would leave another entry there each time, until the cache's limit.
QIcon sharedSymbolIcon(const QString& name, int side, const QColor& color);

// The symbol in one colour, fitted into `size` logical pixels at the given
// device pixel ratio.
QPixmap symbolPixmap(const QString& name, QSizeF size, const QColor& color, qreal devicePixelRatio);
// The icon in one colour (only its alpha counts), fitted into `size` logical
// pixels at the given device pixel ratio.
QPixmap tintedPixmap(const QIcon& icon, QSizeF size, const QColor& color, qreal devicePixelRatio);
// Paints the icon into `rect`: a mask icon (a symbol) in `maskColor`, as the
// text beside it, any other in its own colours.
void paintIcon(QPainter& painter, const QIcon& icon, const QRect& rect, const QColor& maskColor);
// The side of the square a symbol takes beside text of `points`: about the
// height of its capitals and digits.
inline double symbolSide(double points) {
    return points * 1.15;
}

// Draws the symbol in `color`, fitted and centred in `rect`.
void drawSymbol(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color);

}  // namespace tavlo::ui
