#include "settings/SettingsHeader.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "settings/SettingsView.h"
#include "settings/kit/KitLabel.h"
#include "settings/kit/SettingsIconTile.h"
#include "ui/Typography.h"

namespace tavlo::settings {

SettingsHeader::SettingsHeader(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(13);
    tile_ = new kit::SettingsIconTile(QString(), 38, this);
    row->addWidget(tile_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    title_ = new kit::KitLabel(QString(), ui::font(21, QFont::Bold), kit::TextTone::primary, this);
    title_->setObjectName(QStringLiteral("pageTitle"));
    subtitle_ = kit::wrappingLabel(QString(), ui::font(12), kit::TextTone::secondary, this);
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
