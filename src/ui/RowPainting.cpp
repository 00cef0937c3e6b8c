#include "ui/RowPainting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QIcon>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QtMath>

#include "ui/ColourRoles.h"

namespace tavlo::ui {

void paintRowSelection(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area) {
    if (!(option.state & QStyle::State_Selected)) return;
    QColor wash = roleColour(ColourRole::paletteAccent, option.palette);
    wash.setAlphaF(0.12);
    painter.fillRect(area, wash);
}

namespace {

const QStyle& styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? *option.widget->style() : *QApplication::style();
}

}  // namespace

QStyleOptionButton rowButton(const QString& text, const QIcon& icon, bool enabled, const QStyleOptionViewItem& option) {
    QStyleOptionButton button;
    button.text = text;
    button.icon = icon;
    button.palette = option.palette;
    button.fontMetrics = QFontMetrics(option.font);
    button.direction = option.direction;
    button.state = QStyle::State_Raised | (enabled ? QStyle::State_Enabled : QStyle::State_None);
    QSize contents = button.fontMetrics.size(Qt::TextShowMnemonic, text);
    if (!icon.isNull()) {
        // As QPushButton measures an icon beside its text.
        const int side = styleOf(option).pixelMetric(QStyle::PM_ButtonIconSize, nullptr, option.widget);
        button.iconSize = QSize(side, side);
        contents = QSize(contents.width() + side + 4, std::max(contents.height(), side));
    }
    button.rect.setSize(styleOf(option).sizeFromContents(QStyle::CT_PushButton, &button, contents, option.widget));
    return button;
}

void paintRowButton(QPainter& painter, const QStyleOptionButton& button, const QStyleOptionViewItem& option) {
    styleOf(option).drawControl(QStyle::CE_PushButton, &button, &painter, option.widget);
}

QStyleOptionToolButton rowToolButton(const QIcon& icon, const QString& text, bool enabled,
                                     const QStyleOptionViewItem& option) {
    QStyleOptionToolButton button;
    button.palette = option.palette;
    // A disabled button's widget paints from the palette's disabled group.
    if (!enabled) button.palette.setCurrentColorGroup(QPalette::Disabled);
    button.font = option.font;
    button.fontMetrics = QFontMetrics(option.font);
    button.direction = option.direction;
    button.state = QStyle::State_AutoRaise | (enabled ? QStyle::State_Enabled : QStyle::State_None);
    button.subControls = QStyle::SC_ToolButton;
    const int side = styleOf(option).pixelMetric(QStyle::PM_ButtonIconSize, nullptr, option.widget);
    button.iconSize = QSize(side, side);
    button.icon = icon;
    QSize contents = button.iconSize;
    if (icon.isNull()) {
        button.text = text;
        button.toolButtonStyle = Qt::ToolButtonTextOnly;
        contents = button.fontMetrics.size(Qt::TextShowMnemonic, text);
        contents.rwidth() += button.fontMetrics.horizontalAdvance(QLatin1Char(' ')) * 2;
    } else {
        button.toolButtonStyle = Qt::ToolButtonIconOnly;
    }
    button.rect.setSize(styleOf(option).sizeFromContents(QStyle::CT_ToolButton, &button, contents, option.widget));
    return button;
}

void paintRowToolButton(QPainter& painter, const QStyleOptionToolButton& button, const QStyleOptionViewItem& option) {
    styleOf(option).drawComplexControl(QStyle::CC_ToolButton, &button, &painter, option.widget);
}

int rowWidth(const QStyleOptionViewItem& option) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return view ? view->viewport()->width() : option.rect.width();
}

int rowSpacing(const QStyleOptionViewItem& option, Qt::Orientation orientation) {
    return styleOf(option).pixelMetric(
        orientation == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing, nullptr,
        option.widget);
}

int wrappedTextHeight(const QString& text, const QFont& font, int width) {
    const QRectF area(0, 0, std::max(1, width), 1e6);
    return qCeil(QFontMetricsF(font).boundingRect(area, Qt::TextWordWrap, text).height());
}

int lineHeight(const QFont& font) {
    return qCeil(QFontMetricsF(font).height());
}

}  // namespace tavlo::ui
