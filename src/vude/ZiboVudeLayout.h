#pragma once

#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <utility>

#include "vude/ZiboVudePlacement.h"

namespace tavlo::vude::ZiboVudeLayout {

// Lengths are logical pixels. Rectangles are in upward screen coordinates
// (origin at the bottom left, y up), as the vude's placement rules are
// written; whoever places a window turns them into Qt's.

// Width of a drawer title on one line in the system font at 12 pixels, medium weight.
double titleWidth(const QString& title);

// 0 is 1; else limited to 0.8 … 1.3; not a number is 0.8.
double scale(double stored);
// The natural length of a column vude before scaling.
double verticalLength(int drawers, int pinned, bool weather);
// The natural length of a row vude before scaling, at most 900.
double horizontalLength(const QStringList& drawerTitles, int applications, bool weather,
                        const std::function<double(const QString&)>& measure = titleWidth);
// Shares the available length between the drawers and the applications: (drawers, applications).
std::pair<double, double> contentLengths(double available, double drawers, double applications);
// The vude panel's frame inside a screen's visible frame.
QRectF frame(const QRectF& visible, ZiboVudePlacement placement, const QPointF& anchor, bool freeVertical,
             double verticalLength, double horizontalLength, double scale);

}  // namespace tavlo::vude::ZiboVudeLayout
