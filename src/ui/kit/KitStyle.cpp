#include "ui/kit/KitStyle.h"

#include <QChildEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>

#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/kit/SettingsSwitch.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {
namespace {

// The standard button: its label 12 points in from either side of its plate, at least 24 high.
constexpr int kButtonSideInset = 12;
constexpr int kButtonHeight = 24;
constexpr double kButtonRadius = 8;
// A drop-down list as the kit's select field: a plate of this radius, at least this high, and its chevron.
constexpr double kFieldRadius = 12;
constexpr int kFieldHeight = 32;
constexpr double kChevronSide = 11.5;
constexpr int kFieldInset = 12;
constexpr int kArrowWidth = int(kChevronSide) + 2;
constexpr double kTrackHeight = 4;

class KitStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_ComboBox)
            return size.expandedTo(QSize(contents.width() + 2 * kFieldInset + kArrowWidth + 8, kFieldHeight));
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
        if (element == PE_PanelButtonCommand && isDefaultButton(*option)) {
            ui::paintPlate(*painter, option->rect, kButtonRadius,
                           withOpacity(ZiboUI::accent(), prominentOpacity(*option)));
            return;
        }
        if (element == PE_PanelButtonCommand) {
            const bool down = option->state & (State_Sunken | State_On);
            ui::paintPlate(*painter, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), kButtonRadius,
                           withOpacity(SettingsTheme::contrast(), down ? 0.12 : 0.06), SettingsTheme::stroke(), 1);
            return;
        }
        // What the desktop style rings in its highlight colour (a tool button, a check box's label) takes the
        // accent's ring, as the kit's own controls do; a push button has its ring round its plate already.
        if (element == PE_FrameFocusRect) {
            if (qobject_cast<const QPushButton*>(widget)) return;
            // A tool button's frame lies tight round its symbol: its ring goes round the whole button.
            const QRect ring = qobject_cast<const QToolButton*>(widget) ? widget->rect() : option->rect;
            ui::paintFocusRing(*painter, ring, kButtonRadius, ZiboUI::accentText());
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control == CC_Slider && slider && slider->orientation == Qt::Horizontal) {
            drawSlider(*slider, *painter, widget);
            return;
        }
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || !combo || combo->editable) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const bool enabled = option->state & State_Enabled;
        ui::paintPlate(*painter, option->rect, kFieldRadius, withOpacity(ZiboUI::accent(), 0.045),
                       withOpacity(SettingsTheme::text(), 0.1), 1);
        const QRectF arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        const QRectF chevron(arrow.center().x() - kChevronSide / 2, arrow.center().y() - kChevronSide / 2, kChevronSide,
                             kChevronSide);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        ui::drawSymbol(*painter, QStringLiteral("chevron.down"), chevron,
                       enabled ? ZiboUI::accentText() : SettingsTheme::faintSecondary());
        painter->restore();
        if (option->state & State_HasFocus)
            ui::paintFocusRing(*painter, option->rect, kFieldRadius, ZiboUI::accentText());
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect inner = option->rect.adjusted(kFieldInset, 0, -kFieldInset, 0);
        if (part == SC_ComboBoxArrow)
            return QRect(inner.right() - kArrowWidth + 1, inner.top(), kArrowWidth, inner.height());
        return inner.adjusted(0, 0, -(kArrowWidth + 8), 0);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_PushButtonLabel && isDefaultButton(*option)) {
            QStyleOptionButton onAccent = *qstyleoption_cast<const QStyleOptionButton*>(option);
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                onAccent.palette.setColor(group, QPalette::ButtonText, SettingsTheme::ink());
            QProxyStyle::drawControl(element, &onAccent, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && option->state & State_HasFocus)
            ui::paintFocusRing(*painter, option->rect, kButtonRadius, ZiboUI::accentText());
    }

private:
    // A track 4 high, in the accent's ink up to the knob; the knob a disc of that ink edged in the window colour;
    // the accent's ring round the whole control while it has the keyboard.
    void drawSlider(const QStyleOptionSlider& option, QPainter& painter, const QWidget* widget) const {
        const bool enabled = option.state & State_Enabled;
        const QColor ink = enabled ? ZiboUI::accentText() : SettingsTheme::faintSecondary();
        const QRectF groove = subControlRect(CC_Slider, &option, SC_SliderGroove, widget);
        const QRectF handle = subControlRect(CC_Slider, &option, SC_SliderHandle, widget);
        const double knob = std::min(handle.width(), handle.height()) - 2;
        const QRectF disc(handle.center().x() - knob / 2, handle.center().y() - knob / 2, knob, knob);
        const QRectF track(groove.left() + 1, groove.center().y() - kTrackHeight / 2, groove.width() - 2, kTrackHeight);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        ui::paintPlate(painter, track, -1, withOpacity(SettingsTheme::contrast(), 0.18));
        ui::paintPlate(painter, QRectF(track.topLeft(), QPointF(disc.center().x(), track.bottom())), -1, ink);
        painter.setPen(QPen(option.palette.color(QPalette::Window), 2));
        painter.setBrush(ink);
        painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
        painter.restore();
        if (option.state & State_HasFocus)
            ui::paintFocusRing(painter, option.rect, kButtonRadius, ZiboUI::accentText());
    }

    // The default button is the prominent one: the accent's plate with its label in the accent's ink.
    static bool isDefaultButton(const QStyleOption& option) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
        return button && button->features & QStyleOptionButton::DefaultButton;
    }
    static double prominentOpacity(const QStyleOption& option) {
        if (!(option.state & State_Enabled)) return 0.4;
        return option.state & State_Sunken ? 0.8 : 1.0;
    }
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
