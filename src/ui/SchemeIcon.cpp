#include "ui/SchemeIcon.h"

#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "ui/Colors.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"

namespace tavlo::ui {
namespace {

class SchemeIconEngine : public QIconEngine {
public:
    SchemeIconEngine(QString symbol, std::function<QColor()> colour)
        : symbol_(std::move(symbol)), colour_(std::move(colour)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        ui::drawSymbol(*painter, symbol_, rect, colour(mode));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return ui::symbolPixmap(symbol_, size, colour(mode), 1.0);
    }

    QIconEngine* clone() const override { return new SchemeIconEngine(symbol_, colour_); }

private:
    QColor colour(QIcon::Mode mode) const {
        return mode == QIcon::Disabled ? colors::withOpacity(colour_(), 0.35) : colour_();
    }

    QString symbol_;
    std::function<QColor()> colour_;
};

}  // namespace

QIcon schemeIcon(const QString& symbol, std::function<QColor()> colour) {
    return QIcon(new SchemeIconEngine(symbol, std::move(colour)));
}

QIcon textColourIcon(const QString& symbol, const QWidget& widget) {
    return schemeIcon(symbol, [shown = QPointer<const QWidget>(&widget)] {
        return shown ? shown->palette().color(QPalette::ButtonText) : QColor(Qt::transparent);
    });
}

QLabel* schemeSymbolLabel(const QString& symbol, double side, std::function<QColor()> colour) {
    auto* label = new QLabel;
    followScheme(*label, [label, symbol, side, colour = std::move(colour)] {
        label->setPixmap(symbolPixmap(symbol, QSizeF(side, side), colour(), label->devicePixelRatioF()));
    });
    return label;
}

}  // namespace tavlo::ui
