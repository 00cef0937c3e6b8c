#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

namespace tavlo::pocket::views {

// The symbols of the library views from the shared table, under the names
// the views use for them.
void drawLibrarySymbol(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color);
// The same as an icon for buttons, in one colour.
QIcon librarySymbolIcon(const QString& name, const QColor& color);

}  // namespace tavlo::pocket::views
