#include "onboarding/welcome/WelcomeLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QtMath>

#include "settings/kit/KitLabel.h"
#include "settings/kit/KitPainting.h"
#include "settings/kit/SchemeIcon.h"
#include "settings/kit/SettingsTheme.h"
#include "ui/SymbolTable.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::onboarding::welcome {

namespace kit = settings::kit;

QColor welcomeAccent(vude::ColorScheme scheme) {
    if (scheme == vude::ColorScheme::dark) return QColor::fromRgbF(0.72f, 0.65f, 0.90f);
    return vude::ZiboVudeAppearance::accent();
}

QColor welcomeAccent() {
    return welcomeAccent(kit::currentScheme());
}

QColor welcomeAccentInk(vude::ColorScheme scheme) {
    if (scheme == vude::ColorScheme::dark) return welcomeAccent(scheme);
    return vude::ZiboVudeAppearance::accentText(scheme);
}

QColor welcomeAccentInk() {
    return welcomeAccentInk(kit::currentScheme());
}

QColor primaryColour() {
    return kit::SettingsTheme::text();
}

QColor secondaryColour() {
    return kit::SettingsTheme::secondary();
}

void paintPlate(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& border,
                double borderWidth) {
    painter.setRenderHint(QPainter::Antialiasing);
    kit::fillWithInnerBorder(painter, rect, radius, fill, border, border.alpha() == 0 ? 0 : borderWidth);
}

void paintFocusRing(QPainter& painter, const QRectF& rect, double radius) {
    paintPlate(painter, rect, radius, Qt::transparent, welcomeAccentInk(), 2);
}

SymbolView::SymbolView(const QString& symbol, double side, Tone tone, QWidget* parent)
    : QWidget(parent), symbol_(symbol), side_(side), tone_(tone) {
    setFixedSize(qCeil(side), qCeil(side));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    repaintOnSchemeChange(this);
}

void SymbolView::setSymbol(const QString& symbol) {
    if (symbol_ == symbol) return;
    symbol_ = symbol;
    update();
}

void SymbolView::setTone(Tone tone) {
    if (tone_ == tone) return;
    tone_ = tone;
    update();
}

QColor SymbolView::colour() const {
    return toneColour(tone_);
}

QColor toneColour(SymbolView::Tone tone) {
    switch (tone) {
        case SymbolView::Tone::accent:
            return welcomeAccentInk();
        case SymbolView::Tone::secondary:
            return secondaryColour();
        case SymbolView::Tone::faintSecondary:
            return kit::SettingsTheme::faintSecondary();
        case SymbolView::Tone::primary:
            return primaryColour();
        case SymbolView::Tone::red:
            return kit::tint(kit::Tint::red);
    }
    return primaryColour();
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF square((width() - side_) / 2, (height() - side_) / 2, side_, side_);
    ui::drawSymbol(painter, symbol_, square, colour());
}

QIcon toneIcon(const QString& symbol, SymbolView::Tone tone) {
    return kit::schemeIcon(symbol, [tone] { return toneColour(tone); });
}

void repaintOnSchemeChange(QWidget* widget) {
    QObject::connect(&kit::appearance(), &vude::ZiboVudeAppearance::schemeChanged, widget,
                     [widget] { widget->update(); });
}

namespace {

void paintText(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

kit::TextTone textTone(SymbolView::Tone tone) {
    switch (tone) {
        case SymbolView::Tone::secondary:
        case SymbolView::Tone::faintSecondary:
            return kit::TextTone::secondary;
        default:
            return kit::TextTone::primary;
    }
}

}  // namespace

QLabel* accentLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(true);
    paintText(label, welcomeAccentInk());
    QObject::connect(&kit::appearance(), &vude::ZiboVudeAppearance::schemeChanged, label,
                     [label] { paintText(label, welcomeAccentInk()); });
    return label;
}

SymbolLabel::SymbolLabel(const QString& symbol, const QString& text, const QFont& font, SymbolView::Tone tone,
                         QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    symbol_ = new SymbolView(symbol, ui::symbolSide(font.pointSizeF() * 96.0 / 72.0), tone, this);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    if (tone == SymbolView::Tone::accent)
        label_ = accentLabel(text, font, this);
    else
        label_ = kit::wrappingLabel(text, font, textTone(tone), this);
    row->addWidget(label_, 1);
}

void SymbolLabel::setText(const QString& text) {
    label_->setText(text);
}

}  // namespace tavlo::onboarding::welcome
