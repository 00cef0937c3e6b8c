#include "ui/kit/SchemeIcon.h"

#include <QIconEngine>
#include <QPainter>

#include "ui/SymbolTable.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {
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
        return mode == QIcon::Disabled ? SettingsTheme::faintSecondary() : colour_();
    }

    QString symbol_;
    std::function<QColor()> colour_;
};

}  // namespace

QIcon schemeIcon(const QString& symbol, std::function<QColor()> colour) {
    return QIcon(new SchemeIconEngine(symbol, std::move(colour)));
}

}  // namespace tavlo::ui::kit
