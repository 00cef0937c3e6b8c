#include "ui/kit/SettingsRow.h"

#include <QAccessible>
#include <QVBoxLayout>

#include "ui/Typography.h"
#include "ui/kit/AccessoryRowLayout.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsIconTile.h"

namespace tavlo::ui::kit {

SettingsRow::SettingsRow(const QString& symbol, const QString& title, const QString& detail, QWidget* accessory,
                         QWidget* parent)
    : QWidget(parent), accessory_(accessory) {
    auto* line = new AccessoryRowLayout(this, {.leading = 11, .room = 12, .accessory = 11, .stacked = 8});
    line->setContentsMargins(12, 9, 12, 9);
    if (!symbol.isEmpty()) {
        tile_ = new SettingsIconTile(symbol, 24, this);
        line->setLeading(tile_);
    }
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    title_ = new KitLabel(title, ui::font(13), ColourRole::text, this);
    title_->setObjectName(QStringLiteral("rowTitle"));
    texts->addWidget(title_);
    detail_ = wrappingLabel(detail, ui::font(11), ColourRole::secondaryText, this);
    detail_->setObjectName(QStringLiteral("rowDetail"));
    detail_->setVisible(!detail.isEmpty());
    texts->addWidget(detail_);
    line->setTexts(texts);
    if (accessory_) {
        accessory_->setParent(this);
        line->setAccessory(accessory_);
        // An accessory with no name of its own (a text field, whose placeholder is only an example) is read by
        // the title the row shows beside it.
        const QAccessibleInterface* access = QAccessible::queryAccessibleInterface(accessory_);
        if (access && access->text(QAccessible::Name).isEmpty()) {
            accessory_->setAccessibleName(title);
            if (accessory_->accessibleDescription().isEmpty()) accessory_->setAccessibleDescription(detail);
        }
    }
    setMinimumHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void SettingsRow::setDetail(const QString& detail) {
    detail_->setText(detail);
    detail_->setVisible(!detail.isEmpty());
}

}  // namespace tavlo::ui::kit
