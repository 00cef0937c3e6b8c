#include "onboarding/welcome/WelcomeLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QtMath>

#include "ui/Colors.h"
#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/SchemeFollowing.h"
#include "ui/SchemeIcon.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsTheme.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::onboarding::welcome {

QColor welcomeAccent(ui::ColorScheme scheme) {
    if (scheme == vude::ColorScheme::dark) return ui::colors::lavender();
    return vude::ZiboVudeAppearance::accent();
}

QColor welcomeAccent() {
    return welcomeAccent(ui::kit::currentScheme());
}

QColor welcomeAccentInk(ui::ColorScheme scheme) {
    return ui::roleColour(ui::ColourRole::highlightText, scheme);
}

QColor welcomeAccentInk() {
    return welcomeAccentInk(ui::kit::currentScheme());
}

QColor primaryColour() {
    return ui::kit::SettingsTheme::text();
}

QColor secondaryColour() {
    return ui::kit::SettingsTheme::secondary();
}

void paintFocusRing(QPainter& painter, const QRectF& rect, double radius) {
    ui::paintFocusRing(painter, rect, radius, welcomeAccentInk());
}

void showFocusRing(QWidget& control) {
    ui::showFocusRing(control, 8, [] { return welcomeAccentInk(); });
}

SymbolView* toneSymbol(const QString& symbol, double side, ui::ColourRole tone, QWidget* parent) {
    auto* view = new SymbolView(
        symbol, side, [tone] { return ui::kit::colour(tone); }, parent);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui::followScheme(*view, [view] { view->update(); });
    return view;
}

void setTone(SymbolView& view, ui::ColourRole tone) {
    view.setColour([tone] { return ui::kit::colour(tone); });
}

QIcon toneIcon(const QString& symbol, ui::ColourRole tone) {
    return ui::schemeIcon(symbol, [tone] { return ui::kit::colour(tone); });
}

namespace {

// The text beside a symbol in a secondary role is secondary, beside any other in the text colour.
ui::ColourRole textRoleBeside(ui::ColourRole tone) {
    switch (tone) {
        case ui::ColourRole::secondaryText:
        case ui::ColourRole::faintSecondaryText:
            return ui::ColourRole::secondaryText;
        default:
            return ui::ColourRole::text;
    }
}

}  // namespace

QLabel* accentLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(true);
    ui::followSchemeText(*label, [] { return welcomeAccentInk(); });
    return label;
}

SymbolLabel::SymbolLabel(const QString& symbol, const QString& text, const QFont& font, ui::ColourRole tone,
                         QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    symbol_ = toneSymbol(symbol, ui::symbolSide(font.pointSizeF() * 96.0 / 72.0), tone, this);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    if (tone == ui::ColourRole::highlightText)
        label_ = accentLabel(text, font, this);
    else
        label_ = ui::kit::wrappingLabel(text, font, textRoleBeside(tone), this);
    row->addWidget(label_, 1);
}

void SymbolLabel::setText(const QString& text) {
    label_->setText(text);
}

QFont trackedFont(double points, QFont::Weight weight, double tracking) {
    QFont font = ui::font(points, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

}  // namespace tavlo::onboarding::welcome
