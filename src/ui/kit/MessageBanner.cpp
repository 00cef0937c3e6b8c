#include "ui/kit/MessageBanner.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/Plates.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {
namespace {

class BannerSymbol : public QWidget {
public:
    BannerSymbol(const QString& symbol, const StatusTone& tone, QWidget* parent)
        : QWidget(parent), symbol_(symbol), tone_(tone) {}
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ui::drawSymbol(painter, symbol_, rect(), colour(tone_.text));
    }
    const QString& symbol_;
    const StatusTone& tone_;
};

}  // namespace

MessageBanner::MessageBanner(const QFont& font, QMargins padding, QWidget* parent) : FitsWidth(parent) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(padding);
    line->setSpacing(6);
    const int side = QFontMetrics(font).height() - 2;
    icon_ = new BannerSymbol(symbol_, tone_, this);
    icon_->setFixedSize(side, side);
    line->addWidget(icon_, 0, Qt::AlignTop);
    label_ = wrappingLabel(QString(), font, tone_.text, this);
    line->addWidget(label_, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    followScheme(*this, appearance(), [this] { update(); });
}

void MessageBanner::setMessage(const QString& text, const QString& symbol, StatusTone tone, double plateStrength) {
    symbol_ = symbol;
    tone_ = tone;
    plateStrength_ = plateStrength;
    label_->setText(text);
    label_->setTone(tone.text);
    update();
}

QString MessageBanner::text() const {
    return label_->text();
}

QColor MessageBanner::textColour() const {
    return colour(tone_.text);
}

QColor MessageBanner::plate() const {
    return withOpacity(colour(tone_.signal), plateStrength_);
}

void MessageBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ui::continuousRoundedRect(rect(), 10), plate());
}

}  // namespace tavlo::ui::kit
