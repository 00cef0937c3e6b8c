#include "ui/kit/SettingsCard.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/Plates.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {

SettingsCard::SettingsCard(QWidget* parent) : FitsWidth<QWidget>(parent), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void SettingsCard::addWidget(QWidget* widget) {
    column_->addWidget(widget);
}

void SettingsCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ui::paintPlate(painter, rect(), radius, SettingsTheme::card(), SettingsTheme::stroke(), 1);
}

}  // namespace tavlo::ui::kit
