#include "settings/SettingsPages.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "settings/PageFrame.h"
#include "settings/SettingsView.h"
#include "ui/kit/SettingsCard.h"

namespace tavlo::settings {
namespace {

// A page of the settings' second part, in the page frame; empty until that part provides it.
QWidget* framedPart(SettingsView& view, const PlacedView& factory) {
    PageFrame frame;
    if (QWidget* page = placed(view, factory)) frame.add(page);
    return frame.finish();
}

}  // namespace

QWidget* placed(SettingsView& view, const PlacedView& factory) {
    return factory ? factory(view, nullptr) : nullptr;
}

QWidget* placedOnCard(SettingsView& view, const PlacedView& factory) {
    QWidget* inner = placed(view, factory);
    if (!inner) return nullptr;
    auto* card = new ui::kit::SettingsCard;
    auto* padding = new QWidget(card);
    auto* column = new QVBoxLayout(padding);
    column->setContentsMargins(12, 10, 12, 10);
    column->addWidget(inner);
    card->addWidget(padding);
    return card;
}

QWidget* buildPage(SettingsView& view, SettingsPage page) {
    const PlacedViews& views = view.services().views;
    switch (page) {
        case SettingsPage::moku:
        case SettingsPage::chat:
            return chatPage(view);
        case SettingsPage::meeting:
            return meetingPage(view);
        case SettingsPage::menu:
        case SettingsPage::pocket:
            return drawerSettingsPage(view);
        case SettingsPage::notifications:
            return notificationsPage(view);
        case SettingsPage::account:
            return framedPart(view, views.accountPage);
        case SettingsPage::privacy:
            return framedPart(view, views.privacyPage);
        case SettingsPage::general:
            return framedPart(view, views.generalPage);
        case SettingsPage::island:
            return vudePage(view);
        case SettingsPage::widgets:
            return widgetsPage(view);
    }
    return new QWidget;
}

}  // namespace tavlo::settings
