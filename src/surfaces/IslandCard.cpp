#include "surfaces/IslandCard.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/SchemeFollowing.h"

namespace tavlo::surfaces {

IslandCard::IslandCard(ui::Appearance& appearance, double padding, QWidget* content, QWidget* parent)
    : QWidget(parent), appearance_(appearance) {
    auto* layout = new QVBoxLayout(this);
    const int margin = qRound(padding);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(content, 1);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui::followScheme(*this, appearance_, [this] { update(); });
}

void IslandCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = appearance_.dark();
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(card, ui::colors::ink(dark, 0.045));
    QPainterPath border;
    border.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15.5, 15.5);
    painter.strokePath(border, QPen(ui::colors::ink(dark, 0.06), 1));
}

}  // namespace tavlo::surfaces
