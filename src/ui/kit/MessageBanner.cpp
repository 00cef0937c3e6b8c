#include "ui/kit/MessageBanner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "ui/Plates.h"
#include "ui/SymbolTable.h"

namespace tavlo::ui::kit {
namespace {

class BannerSymbol : public QWidget {
public:
    BannerSymbol(const QString& symbol, const QColor& colour, QWidget* parent)
        : QWidget(parent), symbol_(symbol), colour_(colour) {}
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ui::drawSymbol(painter, symbol_, rect(), colour_);
    }
    const QString& symbol_;
    const QColor& colour_;
};

}  // namespace

MessageBanner::MessageBanner(const QFont& font, QMargins padding, QWidget* parent) : QWidget(parent) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(padding);
    line->setSpacing(6);
    const int side = QFontMetrics(font).height() - 2;
    icon_ = new BannerSymbol(symbol_, textColour_, this);
    icon_->setFixedSize(side, side);
    line->addWidget(icon_, 0, Qt::AlignTop);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setFont(font);
    line->addWidget(label_, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void MessageBanner::setMessage(const QString& text, const QString& symbol, const QColor& textColour,
                               const QColor& plate) {
    symbol_ = symbol;
    textColour_ = textColour;
    plate_ = plate;
    label_->setText(text);
    QPalette colours = label_->palette();
    colours.setColor(QPalette::WindowText, textColour);
    label_->setPalette(colours);
    update();
}

QString MessageBanner::text() const {
    return label_->text();
}

void MessageBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ui::continuousRoundedRect(rect(), 10), plate_);
}

}  // namespace tavlo::ui::kit
