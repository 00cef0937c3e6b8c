#include "surfaces/ChatLiveBar.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "core/Localization.h"
#include "surfaces/ChatNeighbours.h"
#include "surfaces/HoverButton.h"
#include "surfaces/MokuIslandShape.h"
#include "surfaces/SurfaceText.h"
#include "surfaces/ValueAnimation.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {

using namespace std::chrono_literals;

// A filled circle with a glow of its own colour around it.
class StatusDot : public QWidget {
public:
    static constexpr double side = 8, glow = 4;

    StatusDot() { setFixedSize(int(side + 2 * glow), int(side + 2 * glow)); }
    void setColour(const QColor& colour) {
        colour_ = colour;
        update();
    }
    const QColor& colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        QRadialGradient halo(centre, side / 2 + glow);
        halo.setColorAt(side / 2 / (side / 2 + glow), ui::colors::withOpacity(colour_, 0.7));
        halo.setColorAt(1, ui::colors::withOpacity(colour_, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(centre, side / 2 + glow, side / 2 + glow);
        painter.setBrush(colour_);
        painter.drawEllipse(centre, side / 2, side / 2);
    }

private:
    QColor colour_;
};

// "Sus" and "Bitir": a symbol before the title on a 28-high capsule.
class LiveButton : public HoverButton {
public:
    LiveButton(ui::Appearance& appearance, const QString& title, const QString& symbol, bool accented,
               const QString& accessibleName)
        : HoverButton(appearance), symbol_(symbol), accented_(accented) {
        setText(title);
        setAccessibleName(accessibleName);
        setToolTip(accessibleName);
        setFont(ui::font(12, QFont::DemiBold));
        const double width = 2 * 12 + ui::symbolSide(12) + 5 + QFontMetricsF(font()).horizontalAdvance(title);
        setFixedSize(qCeil(width), 28);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ui::paintPlate(painter, QRectF(rect()), -1, accented_ ? ui::colors::accent() : ui::colors::ink(dark(), 0.14));
        const QColor ink = accented_ ? ui::colors::accentInk() : ui::colors::ink(dark());
        const double side = ui::symbolSide(12);
        ui::drawSymbol(painter, symbol_, QRectF(12, (height() - side) / 2, side, side), ink);
        painter.setPen(ink);
        painter.drawText(QRectF(12 + side + 5, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    QString symbol_;
    bool accented_;
};

}  // namespace

LiveLevelMeter::LiveLevelMeter(SurfaceEnvironment environment, ChatLive& live, QWidget* parent)
    : QWidget(parent), environment_(environment), live_(live) {
    setFixedSize(frameWidth, frameHeight + 2 * overflow);
    level_ = std::make_unique<ValueAnimation>(
        environment_.clock, environment_.scheduler, this, [this](double) { update(); }, live_.level());
    connect(&live_, &ChatLive::levelChanged, this, &LiveLevelMeter::follow);
    connect(&live_, &ChatLive::changed, this, &LiveLevelMeter::showSilence);
    showSilence();
}

void LiveLevelMeter::showSilence() {
    setAccessibleName(live_.microphoneSilent() ? core::localized("Mikrofon sesi algılanmıyor")
                                               : core::localized("Mikrofon ses seviyesi"));
    update();
}

LiveLevelMeter::~LiveLevelMeter() = default;

double LiveLevelMeter::shownLevel() const {
    return level_->value();
}

void LiveLevelMeter::follow() {
    if (environment_.appearance.reduceMotion())
        level_->jump(live_.level());
    else
        level_->run(live_.level(), 120ms, ValueAnimation::Curve::easeOut);
}

void LiveLevelMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool silent = live_.microphoneSilent();
    const QColor colour = silent ? ui::colors::orange() : ui::colors::accent();
    constexpr double barWidth = 4, gap = 3;
    const double total = chat::liveBars * barWidth + (chat::liveBars - 1) * gap;
    const double left = (width() - total) / 2, middle = height() / 2.0;
    for (int bar = 0; bar < chat::liveBars; ++bar) {
        const double barHeight = chat::liveBarHeight(bar, level_->value());
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(left + bar * (barWidth + gap), middle - barHeight / 2, barWidth, barHeight),
                               barWidth / 2, barWidth / 2);
        painter.fillPath(capsule, colour);
    }
}

ChatLiveBar::ChatLiveBar(SurfaceEnvironment environment, ChatLive& live, QWidget* parent)
    : QWidget(parent), environment_(environment), live_(live) {
    setObjectName(QStringLiteral("liveBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14 - int(StatusDot::glow), 6, 5, 6);
    row->setSpacing(10);
    auto* dot = new StatusDot;
    dot_ = dot;
    row->addWidget(dot);
    auto* texts = column(nullptr, 1);
    title_ = textLabel(QString(), 12.5, QFont::DemiBold, environment_.appearance, ui::colors::primary);
    subtitle_ = textLabel(QString(), 10.5, QFont::Normal, environment_.appearance, ui::colors::secondary);
    subtitle_->setMinimumWidth(1);
    subtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    row->addSpacing(6);
    meter_ = new LiveLevelMeter(environment_, live_);
    row->addWidget(meter_);
    interrupt_ = new LiveButton(environment_.appearance, core::localized("Sus"), QStringLiteral("hand.raised.fill"),
                                false, core::localized("Zibo’yu sustur ve beni dinle"));
    connect(interrupt_, &QAbstractButton::clicked, this, [this] { live_.interrupt(); });
    row->addWidget(interrupt_);
    stop_ = new LiveButton(environment_.appearance, core::localized("Bitir"), QStringLiteral("mic.slash.fill"), true,
                           core::localized("Canlı sohbeti bitir"));
    connect(stop_, &QAbstractButton::clicked, this, [this] { live_.stop(); });
    row->addWidget(stop_);
    connect(&live_, &ChatLive::changed, this, &ChatLiveBar::refresh);
    refresh();
}

QString ChatLiveBar::title() const {
    return title_->text();
}

QString ChatLiveBar::subtitle() const {
    return subtitle_->text();
}

QWidget* ChatLiveBar::interruptButton() const {
    return interrupt_;
}

QWidget* ChatLiveBar::stopButton() const {
    return stop_;
}

void ChatLiveBar::refresh() {
    const chat::LivePhase phase = live_.phase();
    static_cast<StatusDot*>(dot_)->setColour(phase == chat::LivePhase::speaking ? ui::colors::accent()
                                                                                : ui::colors::red());
    title_->setText(chat::liveTitle(phase, live_.microphoneSilent()));
    subtitle_->setText(chat::liveSubtitle(live_.elapsed(), live_.maxSeconds(), live_.echoCancellation()));
    interrupt_->setVisible(phase == chat::LivePhase::speaking);
}

void ChatLiveBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 18, 18);
    painter.fillPath(shape, ui::colors::withOpacity(ui::colors::accent(), 0.12));
    QPainterPath border;
    border.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 17.5, 17.5);
    painter.strokePath(border, QPen(ui::colors::withOpacity(ui::colors::accent(), 0.35), 1));
}

}  // namespace tavlo::surfaces
