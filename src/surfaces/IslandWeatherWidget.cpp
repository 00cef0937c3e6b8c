#include "surfaces/IslandWeatherWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "surfaces/BusyIndicator.h"
#include "surfaces/IslandCard.h"
#include "surfaces/SurfaceAppearance.h"
#include "surfaces/SurfaceColors.h"
#include "surfaces/SurfaceText.h"
#include "surfaces/SymbolView.h"
#include "surfaces/WidgetRules.h"
#include "ui/ElidedLabel.h"
#include "ui/Typography.h"
#include "vude/ZiboWeather.h"

namespace tavlo::surfaces {

QColor weatherSymbolColour(const QString& symbol) {
    if (symbol.startsWith(QLatin1String("sun."))) return QColor::fromRgbF(1.0, 0.78, 0.18);
    if (symbol.startsWith(QLatin1String("moon."))) return QColor::fromRgbF(0.98, 0.91, 0.62);
    if (symbol.contains(QLatin1String("rain")) || symbol.contains(QLatin1String("drizzle")))
        return QColor::fromRgbF(0.35, 0.65, 1.0);
    if (symbol.contains(QLatin1String("snow"))) return QColor::fromRgbF(0.78, 0.9, 1.0);
    if (symbol.contains(QLatin1String("cloud.sun"))) return QColor::fromRgbF(1.0, 0.78, 0.18);
    return QColor::fromRgbF(0.72, 0.75, 0.8);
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
    connect(&environment_.appearance, &SurfaceAppearance::changed, this, &IslandWeatherWidget::rebuild);
    rebuild();
}

void IslandWeatherWidget::rebuild() {
    location_ = nullptr;
    clearLater(layout_);
    const bool dark = environment_.appearance.dark();
    const QColor accentText = colors::accentText(dark);
    auto* header = new QHBoxLayout;
    header->setSpacing(5);
    header->addWidget(new SymbolView(QStringLiteral("location.fill"), 12, accentText));
    auto* place = new ui::ElidedLabel(Qt::ElideRight);
    place->setObjectName(QStringLiteral("weatherPlace"));
    place->setFont(ui::font(12, QFont::DemiBold));
    setTextColour(*place, accentText);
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
    auto* glyph = new SymbolView(symbol, 28, weatherSymbolColour(symbol));
    glyph->setObjectName(QStringLiteral("weatherSymbol"));
    row->addWidget(glyph);
    auto* temperature = textLabel(widgets::degrees(now.temperature), 30, QFont::DemiBold, colors::ink(dark));
    temperature->setObjectName(QStringLiteral("temperature"));
    row->addWidget(temperature);
    row->addStretch(1);
    layout_->addLayout(row);
    layout_->addWidget(textLabel(vude::ZiboWeather::description(now.code), 11.5, QFont::Medium, colors::ink(dark)));
    layout_->addStretch(1);
    auto* range = textLabel(widgets::highAndLow(now.high, now.low), 10.5, QFont::Normal, colors::secondary(dark));
    range->setObjectName(QStringLiteral("weatherRange"));
    layout_->addWidget(range);
}

void IslandWeatherWidget::addStatus() {
    const bool dark = environment_.appearance.dark();
    const auto status = widgets::weatherStatus(weather_.status());
    layout_->addStretch(1);
    if (status.text.isEmpty()) {
        layout_->addWidget(new BusyIndicator(environment_, colors::secondary(dark)), 0, Qt::AlignHCenter);
    } else {
        auto* text = textLabel(status.text, 11, QFont::Normal, colors::secondary(dark));
        text->setObjectName(QStringLiteral("weatherStatus"));
        text->setWordWrap(true);
        layout_->addWidget(text);
    }
    if (status.offersLocation) {
        auto* button = plainButton(core::localized("Konumu kullan"), 12, QFont::DemiBold, colors::accentText(dark));
        connect(button, &QAbstractButton::clicked, this, [this] { weather_.useLocation(); });
        layout_->addWidget(button, 0, Qt::AlignLeft);
        location_ = button;
    }
    layout_->addStretch(1);
}

}  // namespace tavlo::surfaces
