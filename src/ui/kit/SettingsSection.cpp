#include "ui/kit/SettingsSection.h"

#include <QVBoxLayout>

#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsCard.h"

namespace tavlo::ui::kit {

SettingsSection::SettingsSection(const QString& title, const QString& footer, QWidget* parent)
    : FitsWidth<QWidget>(parent), card_(new SettingsCard(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    if (!title.isEmpty()) {
        title_ = headingLabel(title, this);
        title_->setObjectName(QStringLiteral("sectionTitle"));
        title_->setAccessibleName(title);
        column->addWidget(title_);
    }
    column->addWidget(card_);
    if (!footer.isEmpty()) {
        footer_ = wrappingLabel(footer, ui::font(11), ColourRole::secondaryText, this);
        footer_->setObjectName(QStringLiteral("sectionFooter"));
        footer_->setContentsMargins(4, 0, 4, 0);
        column->addWidget(footer_);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void SettingsSection::addWidget(QWidget* widget) {
    card_->addWidget(widget);
}

}  // namespace tavlo::ui::kit
