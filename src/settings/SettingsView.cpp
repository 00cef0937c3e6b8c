#include "settings/SettingsView.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "settings/SettingsHeader.h"
#include "settings/SettingsPages.h"
#include "settings/SettingsSearchResults.h"
#include "settings/SettingsSidebar.h"
#include "ui/DestructiveQuestion.h"
#include "ui/FocusInView.h"
#include "ui/SchemeFollowing.h"
#include "ui/SpokenNotice.h"
#include "ui/TabOrder.h"
#include "ui/Typography.h"
#include "ui/kit/KitStyle.h"
#include "ui/kit/MessageBanner.h"
#include "ui/kit/SettingsTheme.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::settings {
namespace {

constexpr int kSidebarWidth = 222;
constexpr int kContentMaxWidth = 720;

}  // namespace

SettingsView::SettingsView(SettingsServices services, SettingsPage selection, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      preferences_(services_.preferences),
      selection_(page::shown(selection)),
      signedIn_(services_.account.signedIn()) {
    setObjectName(QStringLiteral("settingsView"));
    // Room for the sidebar and a page's cards beside it; the page scrolls. Small enough for what an 800 by 600
    // screen at scale 1.25 (640 by 480) leaves above the vude's strip.
    setMinimumSize(600, 360);
    resize(880, 640);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    sidebar_ = new SettingsSidebar(*this);
    sidebar_->setFixedWidth(kSidebarWidth);
    row->addWidget(sidebar_);
    row->addSpacing(1);  // the divider line, painted by the view

    auto* column = new QVBoxLayout;
    column->setContentsMargins(30, 34, 30, 8);
    column->setSpacing(20);
    header_ = new SettingsHeader(this);
    column->addWidget(header_);
    saveError_ = new ui::kit::MessageBanner(ui::font(12), QMargins(12, 9, 12, 9), this);
    saveError_->setObjectName(QStringLiteral("settingsSaveError"));
    column->addWidget(saveError_);
    contentSlot_ = new QVBoxLayout;
    contentSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(contentSlot_, 1);
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("contentColumn"));
    holder->setMaximumWidth(kContentMaxWidth + 60);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    holder->setLayout(column);
    // The column grows to its widest, then stands centred in what is left.
    row->addStretch(1);
    row->addWidget(holder, 1000);
    row->addStretch(1);

    connect(&services_.requests, &SettingsRequests::requestedPageChanged, this, &SettingsView::showRequestedPage);
    connect(&services_.requests, &SettingsRequests::capabilitiesPresentedChanged, this,
            &SettingsView::applyCapabilityRequest);
    connect(&services_.account, &SettingsAccount::changed, this, &SettingsView::followAccount);
    connect(&services_.preferences, &core::Preferences::saveErrorChanged, this, &SettingsView::showSaveError);
    ui::followScheme(*this, services_.appearance, [this] {
        showSaveError();
        update();
    });
    // The pages' buttons and the views other subsystems own, placed later too, take the kit's look.
    ui::kit::adoptKitLook(this);
    rebuildContent();
}

SettingsView::~SettingsView() = default;

void SettingsView::select(SettingsPage page) {
    memoryPresented_ = false;
    search_.clear();
    emit searchChanged();
    setSelection(page::shown(page));
    rebuildContent();
}

void SettingsView::setSearch(const QString& text) {
    if (search_ == text) return;
    search_ = text;
    emit searchChanged();
    rebuildContent();
}

void SettingsView::setMemoryPresented(bool presented) {
    if (memoryPresented_ == presented) return;
    memoryPresented_ = presented;
    rebuildContent();
}

void SettingsView::setSelection(SettingsPage page) {
    if (selection_ == page) return;
    selection_ = page;
    // Leaving the chat page closes the memory manager.
    if (page != SettingsPage::chat) memoryPresented_ = false;
    emit selectionChanged();
}

void SettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    services_.drawers.importShortcuts();
    applyCapabilityRequest();
    showRequestedPage();
    services_.account.restore();
}

void SettingsView::showRequestedPage() {
    const std::optional<SettingsPage> requested = services_.requests.requestedPage();
    if (!requested) return;
    const QString section = services_.requests.requestedSection();
    select(*requested);
    services_.requests.clearRequestedPage();
    if (!section.isEmpty()) showSection(section);
}

void SettingsView::showSection(const QString& name) {
    QWidget* section = content_ ? content_->findChild<QWidget*>(name) : nullptr;
    if (section == nullptr || !section->isVisibleTo(content_)) return;
    // Once the new page is laid out, which its layout does on a later turn, the page scrolls to the section.
    QMetaObject::invokeMethod(
        section,
        [section = QPointer<QWidget>(section)] {
            if (section) ui::scrollToShow(*section);
        },
        Qt::QueuedConnection);
}

void SettingsView::applyCapabilityRequest() {
    if (!services_.requests.capabilitiesPresented()) return;
    setSelection(SettingsPage::notifications);
    rebuildContent();
    services_.requests.clearCapabilitiesPresented();
}

void SettingsView::followAccount() {
    const bool signedIn = services_.account.signedIn();
    const bool signedOut = signedIn_ && !signedIn;
    signedIn_ = signedIn;
    if (signedOut) services_.account.resetMemories();
    sidebar_->showAccount();
}

void SettingsView::rebuildContent() {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    const QList<SettingsPage> found = search_.isEmpty() ? QList<SettingsPage>() : page::results(search_);
    content_ = search_.isEmpty() ? buildPage(*this, selection_) : buildSearchResults(*this, found);
    contentSlot_->addWidget(content_);
    // Built after the window's title bar, the content would come after its "Kapat" in the Tab order: it comes after
    // the sidebar, as it stands.
    ui::chainTabOrder(ui::lastTabStop(*sidebar_), *content_);
    header_->show(*this);
    sidebar_->showSelection();
    // The keys stay in the sidebar or in the search field as the content changes: nothing else tells it.
    QString told = header_->title();
    if (!search_.isEmpty())
        told = found.isEmpty() ? core::localized("Bu aramayla eşleşen ayar yok.")
                               : core::localized("%1 ayar bulundu.").arg(found.size());
    if (told != toldContent_) {
        toldContent_ = told;
        ui::announce(*this, told);
    }
    emit contentChanged();
}

// One message for every setting that could not be saved, until a write succeeds again.
void SettingsView::showSaveError() {
    const bool failing = services_.preferences.saveError().has_value();
    saveError_->setVisible(failing);
    if (!failing) return;
    const QString text = core::localized(
        "Ayarlar kaydedilemedi, son değişiklik geri alındı. Diskte yer açıp ya da ayar klasörünün yazılabilir "
        "olduğunu denetleyip yeniden dene.");
    saveError_->setMessage(text, QStringLiteral("exclamationmark.circle.fill"), ui::kit::tones::failure, 0.07);
    saveError_->setAccessibleName(core::localized("Hata: %1").arg(text));
}

void SettingsView::confirmLogout() {
    if (logoutConfirmation_) return;
    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setText(core::localized("Bu bilgisayardaki Zibo hesabından çıkılsın mı?"));
    box->setInformativeText(core::localized("Hesabın, sohbetlerin ve kalan kullanım hakkın silinmez."));
    QPushButton* leave =
        ui::addDestructiveChoices(*box, core::localized("Hesaptan çık"), core::localized("Vazgeç")).destroy;
    leave->setObjectName(QStringLiteral("logoutButton"));
    connect(leave, &QPushButton::clicked, this, [this] { services_.account.logout(); });
    logoutConfirmation_ = box;
    box->open();
}

void SettingsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ui::kit::SettingsTheme::base());
    painter.fillRect(QRect(kSidebarWidth, 0, 1, height()), ui::kit::SettingsTheme::hairline());
}

}  // namespace tavlo::settings
