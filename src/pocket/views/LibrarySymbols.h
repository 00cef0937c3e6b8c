#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

namespace tavlo::pocket::views {

// The symbols of the library views: the shared table's where it has them,
// else a near one of it, else a drawing of our own for the few it lacks
// ("ellipsis", "doc", "text.alignleft", "exclamationmark.circle",
// "slider.horizontal.3", "chevron.left").
void drawLibrarySymbol(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color);
// The same as an icon for buttons, in one colour.
QIcon librarySymbolIcon(const QString& name, const QColor& color);

}  // namespace tavlo::pocket::views
