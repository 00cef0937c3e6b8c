#include "surfaces/IslandWeatherWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "surfaces/BusyIndicator.h"
#include "surfaces/IslandCard.h"
#include "surfaces/SurfaceText.h"
#include "surfaces/WidgetRules.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/ElidedLabel.h"
#include "ui/Labels.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"
#include "vude/ZiboWeather.h"

namespace tavlo::surfaces {

QColor weatherSymbolColour(const QString& symbol) {
    if (symbol.startsWith(QLatin1String("sun."))) return ui::colors::sunshine();
    if (symbol.startsWith(QLatin1String("moon."))) return ui::colors::moonlight();
    if (symbol.contains(QLatin1String("rain")) || symbol.contains(QLatin1String("drizzle"))) return ui::colors::rain();
    if (symbol.contains(QLatin1String("snow"))) return ui::colors::snow();
    if (symbol.contains(QLatin1String("cloud.sun"))) return ui::colors::sunshine();
    return ui::colors::overcast();
}

IslandWeatherWidget::IslandWeatherWidget(SurfaceEnvironment environment, vude::ZiboWeather& weather, QWidget* parent)
    : QWidget(parent), environment_(environment), weather_(weather) {
    setObjectName(QStringLiteral("IslandWeatherWidget"));
    auto* content = new QWidget;
    layout_ = column(content, 6);
    column(this, 0)->addWidget(new IslandCard(environment_.appearance, 12, content));
    for (auto signal :
         {&vude::ZiboWeather::nowChanged, &vude::ZiboWeather::placeChanged, &vude::ZiboWeather::statusChanged})
        connect(&weather_, signal, this, &IslandWeatherWidget::rebuild);
    ui::rebuildOnSchemeChange(*this, environment_.appearance, [this] { rebuild(); });
    rebuild();
}

void IslandWeatherWidget::rebuild() {
    location_ = nullptr;
    clearLater(layout_);
    const bool dark = environment_.appearance.dark();
    const QColor accentText = ui::colors::accentText(dark);
    auto* header = new QHBoxLayout;
    header->setSpacing(5);
    header->addWidget(new ui::SymbolView(QStringLiteral("location.fill"), ui::symbolSide(12), accentText));
    auto* place = new ui::ElidedLabel(Qt::ElideRight);
    place->setObjectName(QStringLiteral("weatherPlace"));
    place->setFont(ui::font(12, QFont::DemiBold));
    ui::setTextColour(*place, accentText);
    place->setFullText(widgets::weatherPlace(weather_.place()));
    header->addWidget(place, 1);
    layout_->addLayout(header);
    if (weather_.now())
        addConditions();
    else
        addStatus();
}

void IslandWeatherWidget::addConditions() {
    const bool dark = environment_.appearance.dark();
    const auto now = *weather_.now();
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    const QString symbol = vude::ZiboWeather::symbol(now.code, now.isDay);
    auto* glyph = new ui::SymbolView(symbol, ui::symbolSide(28), weatherSymbolColour(symbol));
    glyph->setObjectName(QStringLiteral("weatherSymbol"));
    row->addWidget(glyph);
    auto* temperature = ui::textLabel(widgets::degrees(now.temperature), 30, QFont::DemiBold, ui::colors::ink(dark));
    temperature->setObjectName(QStringLiteral("temperature"));
    row->addWidget(temperature);
    row->addStretch(1);
    layout_->addLayout(row);
    layout_->addWidget(
        ui::textLabel(vude::ZiboWeather::description(now.code), 11.5, QFont::Medium, ui::colors::ink(dark)));
    layout_->addStretch(1);
    auto* range =
        ui::textLabel(widgets::highAndLow(now.high, now.low), 10.5, QFont::Normal, ui::colors::secondary(dark));
    range->setObjectName(QStringLiteral("weatherRange"));
    layout_->addWidget(range);
}

void IslandWeatherWidget::addStatus() {
    const bool dark = environment_.appearance.dark();
    const auto status = widgets::weatherStatus(weather_.status());
    layout_->addStretch(1);
    if (status.text.isEmpty()) {
        layout_->addWidget(new BusyIndicator(environment_, ui::colors::secondary(dark)), 0, Qt::AlignHCenter);
    } else {
        auto* text = ui::textLabel(status.text, 11, QFont::Normal, ui::colors::secondary(dark));
        text->setObjectName(QStringLiteral("weatherStatus"));
        text->setWordWrap(true);
        layout_->addWidget(text);
    }
    if (status.offersLocation) {
        auto* button = plainButton(core::localized("Konumu kullan"), 12, QFont::DemiBold, ui::colors::accentText(dark));
        connect(button, &QAbstractButton::clicked, this, [this] { weather_.useLocation(); });
        layout_->addWidget(button, 0, Qt::AlignLeft);
        location_ = button;
    }
    layout_->addStretch(1);
}

}  // namespace tavlo::surfaces
