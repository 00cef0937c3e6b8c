#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// Where each control of the vude strip stands. The strip is laid out at its
// unscaled size and drawn scaled, so every rectangle here is unscaled, in the
// strip's own coordinates (origin at its top left, y down), with the drawer
// and application sections unscrolled.
namespace tavlo::vude::views::stripLayout {

enum class Control {
    grip,
    face,
    divider,
    drawer,
    addDrawer,
    application,
    widgets,
    meet,
    notifications,
    temperature,
    settings
};

struct Input {
    bool vertical = false;
    double scale = 1;
    // The strip's on-screen size, already scaled.
    QSizeF size;
    // The width of each drawer's title at 12 pixels, medium weight, in store
    // order; no drawers leave the one "Çekmece" button, `addDrawerTitleWidth` wide.
    QList<double> drawerTitleWidths;
    double addDrawerTitleWidth = 0;
    int applications = 0;
    bool weather = false;
    // The temperature text's natural size.
    QSizeF temperature;
};

struct Slot {
    Control control;
    // The drawer's or application's position in its list; 0 for the others.
    int index = 0;
    QRectF rect;
};

struct Geometry {
    // The size the content is laid out at: the on-screen size divided by the scale.
    QSizeF unscaled;
    // The rounded body, 3 in from every edge.
    QRectF body;
    QRectF drawerSection;
    // Empty without pinned applications.
    QRectF applicationSection;
    // The section contents' full lengths along the main axis, for scrolling.
    double drawerContentLength = 0;
    double applicationContentLength = 0;
    QList<Slot> controls;
};

inline constexpr double bodyInset = 3;
inline constexpr double bodyRadius = 17;

// The natural length of the drawer section along the main axis.
double drawerSectionLength(bool vertical, const QList<double>& drawerTitleWidths);
Geometry layout(const Input& input);

}  // namespace tavlo::vude::views::stripLayout
