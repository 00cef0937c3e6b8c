#include "ui/kit/KitStyle.h"

#include <QChildEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/kit/SettingsSwitch.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {
namespace {

// The standard button: its label 12 points in from either side of its plate, at least 24 high.
constexpr int kButtonSideInset = 12;
constexpr int kButtonHeight = 24;
constexpr double kButtonRadius = 8;

class KitStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type != CT_PushButton) return size;
        return size.expandedTo(QSize(contents.width() + 2 * kButtonSideInset, kButtonHeight));
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_IndicatorWidth) return SettingsSwitch::size.width();
        if (metric == PM_IndicatorHeight) return SettingsSwitch::size.height();
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorCheckBox) {
            drawSwitch(*option, *painter);
            return;
        }
        if (element == PE_PanelButtonCommand) {
            const bool down = option->state & (State_Sunken | State_On);
            ui::paintPlate(*painter, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), kButtonRadius,
                           withOpacity(SettingsTheme::contrast(), down ? 0.12 : 0.06), SettingsTheme::stroke(), 1);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && option->state & State_HasFocus)
            ui::paintFocusRing(*painter, option->rect, kButtonRadius, ZiboUI::accentText());
    }

private:
    static void drawSwitch(const QStyleOption& option, QPainter& painter) {
        const QRectF track(option.rect.x(), option.rect.center().y() - SettingsSwitch::size.height() / 2.0,
                           SettingsSwitch::size.width(), SettingsSwitch::size.height());
        SettingsSwitch::paint(painter, track, option.state & State_On, option.state & State_Enabled);
    }
};

// Follows the view's new children, which a rebuilt list adds later.
class LookKeeper : public QObject {
public:
    LookKeeper(QStyle* style, QObject* parent) : QObject(parent), style_(style) {}
    void adopt(QWidget* widget) {
        widget->setStyle(style_);
        widget->installEventFilter(this);
        for (QObject* child : widget->children())
            if (child->isWidgetType()) adopt(static_cast<QWidget*>(child));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && !child->isWindowType()) adopt(static_cast<QWidget*>(child));
        }
        return false;
    }

private:
    QStyle* style_;
};

}  // namespace

void adoptKitLook(QWidget* widget) {
    // One style for every adopted view, kept for the life of the process: a
    // widget may outlive the view that lent it the style.
    static QStyle* const style = new KitStyle;
    auto* keeper = new LookKeeper(style, widget);
    keeper->adopt(widget);
}

}  // namespace tavlo::ui::kit
