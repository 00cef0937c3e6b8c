#include "settings/SettingsHeader.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "settings/SettingsView.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsIconTile.h"

namespace tavlo::settings {

SettingsHeader::SettingsHeader(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(13);
    tile_ = new ui::kit::SettingsIconTile(QString(), 38, this);
    row->addWidget(tile_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    title_ = new ui::kit::KitLabel(QString(), ui::font(21, QFont::Bold), ui::ColourRole::text, this);
    title_->setObjectName(QStringLiteral("pageTitle"));
    subtitle_ = ui::kit::wrappingLabel(QString(), ui::font(12), ui::ColourRole::secondaryText, this);
    subtitle_->setObjectName(QStringLiteral("pageSubtitle"));
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
}

void SettingsHeader::show(const SettingsView& view) {
    const SettingsPage page = view.selection();
    tile_->setVisible(view.search().isEmpty());
    tile_->setSymbol(view.memoryPresented() ? QStringLiteral("brain.head.profile") : page::tileSymbol(page));
    if (!view.search().isEmpty()) {
        title_->setText(core::localized("Arama sonuçları"));
        subtitle_->setText(core::localized("“%1” için bulunan ayarlar.").arg(view.search()));
    } else if (view.memoryPresented() && page == SettingsPage::chat) {
        title_->setText(core::localized("Zibo’nun Hafızası"));
        subtitle_->setText(core::localized("Zibo’nun senin için hatırladıklarını yönet."));
    } else {
        title_->setText(page::title(page));
        subtitle_->setText(page::subtitle(page));
    }
    title_->setAccessibleName(title_->text());
}

QString SettingsHeader::title() const {
    return title_->text();
}

QString SettingsHeader::subtitle() const {
    return subtitle_->text();
}

}  // namespace tavlo::settings
