#include "vude/views/StripLayout.h"

#include <algorithm>
#include <numeric>

#include "vude/ZiboVudeLayout.h"

namespace tavlo::vude::views::stripLayout {
namespace {

constexpr double spacing = 8;
constexpr double drawerSpacing = 4;
constexpr double applicationLength = 33;
constexpr double applicationIcon = 25;

struct Child {
    Control control;
    double main;
    double cross;
    bool flexible = false;
};

double drawerButtonLength(bool vertical, double titleWidth) {
    return vertical ? 48 : titleWidth + 42;
}

// A rectangle at `main` along the main axis and `cross` across it.
QRectF placed(bool vertical, double main, double cross, double mainLength, double crossLength) {
    return vertical ? QRectF(cross, main, crossLength, mainLength) : QRectF(main, cross, mainLength, crossLength);
}

}  // namespace

double drawerSectionLength(bool vertical, const QList<double>& drawerTitleWidths) {
    const double drawers = double(drawerTitleWidths.size());
    if (vertical) return std::max(52 * drawers - 4, 48.0);
    double length = 0;
    for (const double width : drawerTitleWidths) length += width + 42;
    if (!drawerTitleWidths.isEmpty()) length += drawerSpacing * (drawers - 1);
    return std::max(length, 80.0);
}

Geometry layout(const Input& input) {
    const bool vertical = input.vertical;
    Geometry geometry;
    geometry.unscaled = input.size / input.scale;
    const QRectF whole(QPointF(0, 0), geometry.unscaled);
    geometry.body = whole.adjusted(bodyInset, bodyInset, -bodyInset, -bodyInset);
    const double sidePadding = vertical ? 6 : 14;
    const QRectF content = geometry.body.adjusted(sidePadding, 10, -sidePadding, -10);
    const double contentMain = vertical ? content.height() : content.width();
    const double contentCross = vertical ? content.width() : content.height();

    // The two scrolling sections share what the fixed controls leave.
    const double drawersNatural = drawerSectionLength(vertical, input.drawerTitleWidths);
    const double applicationsNatural = applicationLength * input.applications;
    const double available = (vertical ? geometry.unscaled.height() : geometry.unscaled.width()) -
                             (vertical ? 270 : 280) - (input.weather ? (vertical ? 24 : 32) : 0);
    const auto [drawers, applications] = ZiboVudeLayout::contentLengths(available, drawersNatural, applicationsNatural);

    const double buttonMain = vertical ? 32 : 28;
    const double buttonCross = vertical ? 28 : 32;
    QList<Child> children = {
        {Control::grip, vertical ? 14.0 : 12.0, vertical ? 32.0 : 32.0},
        {Control::face, 36, 36},
        {Control::divider, 1, vertical ? 34.0 : 25.0},
        {Control::drawer, drawers, vertical ? 50.0 : 34.0},
    };
    if (input.applications > 0) children.append({Control::application, applications, 32});
    if (!vertical) children.append({Control::divider, 0, 0, true});
    children.append({Control::divider, 1, vertical ? 34.0 : 25.0});
    children.append({Control::widgets, buttonMain, buttonCross});
    children.append({Control::meet, buttonMain, buttonCross});
    children.append({Control::notifications, buttonMain, buttonCross});
    if (input.weather)
        children.append({Control::temperature, vertical ? input.temperature.height() : input.temperature.width(),
                         vertical ? input.temperature.width() : input.temperature.height()});
    children.append({Control::settings, buttonMain, buttonCross});

    const double fixed = std::accumulate(children.begin(), children.end(), 0.0,
                                         [](double sum, const Child& child) { return sum + child.main; }) +
                         spacing * double(children.size() - 1);
    const double rest = contentMain - fixed;
    const double flexible = std::max(rest, 0.0);
    // A column has no flexible space: its stack is centred along the length.
    double main = (vertical ? content.top() : content.left()) + (vertical ? rest / 2 : 0);
    const double crossStart = vertical ? content.left() : content.top();

    for (const Child& child : children) {
        const double length = child.flexible ? flexible : child.main;
        const double cross = crossStart + (contentCross - child.cross) / 2;
        const QRectF rect = placed(vertical, main, cross, length, child.cross);
        if (child.control == Control::drawer) {
            geometry.drawerSection = rect;
            double at = main;
            const bool empty = input.drawerTitleWidths.isEmpty();
            const QList<double> widths = empty ? QList<double>{input.addDrawerTitleWidth} : input.drawerTitleWidths;
            for (int index = 0; index < widths.size(); ++index) {
                const double buttonLength = drawerButtonLength(vertical, widths[index]);
                const double buttonCrossLength = vertical ? 50 : 34;
                geometry.controls.append({empty ? Control::addDrawer : Control::drawer, index,
                                          placed(vertical, at, crossStart + (contentCross - buttonCrossLength) / 2,
                                                 buttonLength, buttonCrossLength)});
                at += buttonLength + drawerSpacing;
            }
            geometry.drawerContentLength = at - drawerSpacing - main;
        } else if (child.control == Control::application) {
            geometry.applicationSection = rect;
            double at = main + (applicationLength - applicationIcon) / 2;
            for (int index = 0; index < input.applications; ++index) {
                geometry.controls.append({Control::application, index,
                                          placed(vertical, at, crossStart + (contentCross - applicationIcon) / 2,
                                                 applicationIcon, applicationIcon)});
                at += applicationLength;
            }
            geometry.applicationContentLength = applicationsNatural;
        } else if (!child.flexible) {
            geometry.controls.append({child.control, 0, rect});
        }
        main += length + spacing;
    }
    return geometry;
}

}  // namespace tavlo::vude::views::stripLayout
