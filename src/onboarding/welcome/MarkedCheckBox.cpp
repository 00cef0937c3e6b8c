#include "onboarding/welcome/MarkedCheckBox.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include "onboarding/welcome/WelcomeLook.h"
#include "ui/SymbolTable.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::onboarding::welcome {
namespace {

class MarkStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) return MarkedCheckBox::markSide;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorCheckBox) {
            const bool on = option->state & State_On;
            QColor ink = ui::kit::colour(on ? ui::ColourRole::highlightText : ui::ColourRole::secondaryText);
            if (!(option->state & State_Enabled)) ink = ui::kit::withOpacity(ink, 0.45);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            ui::drawSymbol(*painter, on ? QStringLiteral("checkmark.square") : QStringLiteral("square"), option->rect,
                           ink);
            painter->restore();
            return;
        }
        // The accent ring round the whole box stands for the focus.
        if (element == PE_FrameFocusRect) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

MarkedCheckBox::MarkedCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    // One style for every box, kept for the life of the process.
    static QStyle* const style = new MarkStyle;
    setStyle(style);
    showFocusRing(*this);
}

}  // namespace tavlo::onboarding::welcome
