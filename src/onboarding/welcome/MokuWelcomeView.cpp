#include "onboarding/welcome/MokuWelcomeView.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "island/ZiboCharacter.h"
#include "launcher/ApplicationCatalog.h"
#include "onboarding/welcome/AssistantPage.h"
#include "onboarding/welcome/CanvasTimeline.h"
#include "onboarding/welcome/CharacterCanvas.h"
#include "onboarding/welcome/DrawerPage.h"
#include "onboarding/welcome/IntroductionPage.h"
#include "onboarding/welcome/MeetingPage.h"
#include "onboarding/welcome/NotificationsPage.h"
#include "onboarding/welcome/PreparationScene.h"
#include "onboarding/welcome/ProfilePage.h"
#include "onboarding/welcome/ReadyPage.h"
#include "onboarding/welcome/SignInPage.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "server/MokuAccount.h"
#include "ui/CrampedScroll.h"
#include "ui/KeyboardHabits.h"
#include "ui/Plates.h"
#include "ui/RoleText.h"
#include "ui/SchemeFollowing.h"
#include "ui/SpokenNotice.h"
#include "ui/Typography.h"
#include "ui/WindowFit.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/MessageBanner.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsTheme.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::onboarding::welcome {

using namespace std::chrono_literals;

namespace {

constexpr QSize kWindowSize{920, 660};
// The least the steps need: their fields and the footer's buttons in one column, the page scrolling
// above the footer. On a screen smaller than the window the window shrinks down to this, low enough for what a
// 1024 by 768 screen at scale 2 leaves above the strip.
constexpr QSize kLeastSize{440, 240};
constexpr int kBrandWidth = 300;
constexpr double kCapsuleWidth = 25;
constexpr double kCapsuleHeight = 4;
constexpr double kCapsuleSpacing = 6;
// How often a waiting source asks again whether the bus allows the capture;
// becoming active again asks at once.
constexpr std::chrono::seconds kPermissionRecheck{5};

// The brand pane asks the window for none of its height: a window fitted to less room than the pane needs (a small
// screen, the strip beside it) is as tall as the room, and the pane steps aside there (resizeEvent).
class BrandPane : public QWidget {
public:
    explicit BrandPane(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored); }
    bool hasHeightForWidth() const override { return false; }
};

}  // namespace

ProgressHeader::ProgressHeader(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(6 * kCapsuleWidth + 5 * kCapsuleSpacing + kCapsuleSpacing + 4), 0, 0, 0);
    row->setSpacing(0);
    text_ = new ui::kit::KitLabel(QString(), ui::font(TextStyle::caption2), ui::ColourRole::secondaryText, this);
    row->addWidget(text_, 1);
    setMinimumHeight(14);
    ui::followScheme(*this, [this] { update(); });
}

void ProgressHeader::setStep(int step) {
    step_ = step;
    text_->setText(progressText(step));
    setAccessibleName(progressAccessibleName(step));
    update();
}

QRectF ProgressHeader::capsule(int index) const {
    return QRectF((index - 1) * (kCapsuleWidth + kCapsuleSpacing), (height() - kCapsuleHeight) / 2, kCapsuleWidth,
                  kCapsuleHeight);
}

void ProgressHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 1; index <= kSetupSteps; ++index) {
        const QColor fill =
            capsuleFilled(index, step_) ? welcomeAccentInk() : ui::kit::withOpacity(secondaryColour(), 0.15);
        painter.fillPath(ui::capsule(capsule(index)), fill);
    }
}

MokuWelcomeView::MokuWelcomeView(const WelcomeServices& services, std::function<void()> close, QWidget* parent)
    : QWidget(parent), services_(services), context_{services, state_, std::move(close)} {
    resize(kWindowSize);
    setMinimumSize(kLeastSize);
    state_.notificationPermissionGranted = services_.neighbours.accessibilityTrusted();

    scenes_ = new QStackedLayout(this);
    frame_ = new QWidget(this);
    auto* panes = new QHBoxLayout(frame_);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    brand_ = buildBrandPane();
    panes->addWidget(brand_);
    panes->addWidget(buildRightPane(), 1);
    scenes_->addWidget(frame_);

    connect(&services_.account, &server::MokuAccount::changed, this, &MokuWelcomeView::follow);
    connect(&state_, &WelcomeState::notificationTestRequested, this, &MokuWelcomeView::openTestSheet);
    connect(&state_, &WelcomeState::notificationPermissionRequested, this, &MokuWelcomeView::openPermissionAlert);
    connect(&state_, &WelcomeState::changed, this, &MokuWelcomeView::followPermissionTimer);
    connect(&services_.neighbours, &WelcomeNeighbours::activated, this,
            &MokuWelcomeView::reconcileNotificationPermission);
    ui::followScheme(*this, [this] { update(); });
    follow();
    reconcileNotificationPermission();
}

MokuWelcomeView::~MokuWelcomeView() = default;

QWidget* MokuWelcomeView::buildBrandPane() {
    auto* pane = new BrandPane(frame_);
    pane->setFixedWidth(kBrandWidth);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(34, 34, 34, 34);
    column->setSpacing(16);

    auto* brand = new QWidget(pane);
    auto* brandRow = new QHBoxLayout(brand);
    brandRow->setContentsMargins(0, 0, 0, 0);
    brandRow->setSpacing(8);
    auto* face = new QLabel(brand);
    face->setPixmap(island::ZiboCharacter::image(island::ZiboExpression::neutral).pixmap(26, 26));
    face->setFixedSize(26, 26);
    brandRow->addWidget(face);
    brandRow->addWidget(accentLabel(QStringLiteral("Zibo Vude"), ui::font(24, QFont::DemiBold), brand), 1);
    column->addWidget(brand);
    column->addSpacing(12);
    column->addStretch(1);

    // Three short lines at this size and width, in either language.
    const QFont headlineFont = trackedFont(35, QFont::Medium, -1);
    auto* headline = ui::kit::wrappingLabel(core::localized("Bilgisayarındaki kişisel asistanın."), headlineFont,
                                            ui::ColourRole::text, pane);
    headline->setMinimumHeight(QFontMetrics(headlineFont).lineSpacing() * 3);
    column->addWidget(headline);
    character_ = new CharacterCanvas(CharacterCanvas::Kind::welcome, pane);
    character_->setFixedSize(215, 245);
    character_->setAccessibleName(QStringLiteral("Zibo"));
    column->addWidget(character_);
    // 30 times a second, or once a second while the desktop asks for less motion.
    new CanvasTimeline(
        character_, services_.clock, services_.scheduler,
        [] { return ui::kit::appearance().reduceMotion() ? std::chrono::milliseconds(1s) : 33ms; },
        [this](double time) {
            character_->update(time, !island::ZiboCharacter::motionEnabled(ui::kit::appearance().reduceMotion(),
                                                                           services_.preferences));
        });
    allowance_ = accentLabel(QString(), ui::font(11, QFont::Medium), pane);
    column->addWidget(allowance_);
    return pane;
}

QWidget* MokuWelcomeView::buildRightPane() {
    auto* pane = new QWidget(frame_);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* scroll = new QScrollArea(pane);
    scroll_ = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The controls on it take the focus and are scrolled into view as they do; the frame itself is no stop on Tab.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(42, 42, 42, 42);
    stack->setSpacing(18);
    stack->addWidget(buildSettingsNotice(content));
    eyebrow_ =
        new ui::kit::KitLabel(QString(), trackedFont(11, QFont::DemiBold, 2), ui::ColourRole::secondaryText, content);
    stack->addWidget(eyebrow_);
    progress_ = new ProgressHeader(content);
    stack->addWidget(progress_);
    pageSlot_ = new QVBoxLayout;
    pageSlot_->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(pageSlot_);
    error_ = ui::kit::wrappingLabel(QString(), ui::font(TextStyle::callout), ui::ColourRole::error, content);
    stack->addWidget(error_);
    auto* spinner = new QProgressBar(content);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(40, 6);
    spinner->setAccessibleName(core::localized("Bağlanıyor"));
    busy_ = spinner;
    stack->addWidget(busy_);
    stack->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    column->addWidget(buildFooter());
    return pane;
}

QWidget* MokuWelcomeView::buildSettingsNotice(QWidget* parent) {
    // A first start shows the welcome before anything else, so settings that could not be read are told here
    // too; the notice stands above every step until the welcome ends.
    auto* notice = new ui::kit::MessageBanner(ui::font(12), QMargins(12, 9, 12, 9), parent);
    notice->setObjectName(QStringLiteral("settingsReadNotice"));
    const std::optional<QString> report = services_.preferences.readReport();
    if (report) {
        notice->setMessage(*report, QStringLiteral("exclamationmark.triangle.fill"), ui::kit::tones::caution, 0.1);
        notice->setAccessibleName(*report);
    }
    notice->setVisible(report.has_value());
    return notice;
}

QWidget* MokuWelcomeView::buildFooter() {
    footer_ = new QWidget(frame_);
    auto* column = new QVBoxLayout(footer_);
    column->setContentsMargins(42, 18, 42, 18);
    column->setSpacing(10);
    summary_ = new ui::kit::KitLabel(QString(), ui::font(TextStyle::caption), ui::ColourRole::secondaryText, footer_);
    column->addWidget(summary_);
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    auto* back = new QPushButton(core::localized("Geri dön"), footer_);
    back->setFlat(true);
    showFocusRing(*back);
    ui::useRoleColour(*back, ui::ColourRole::paletteSecondaryText);
    disableWhileBusy(back, services_.account);
    connect(back, &QAbstractButton::clicked, &services_.account, &server::MokuAccount::back);
    back_ = back;
    row->addWidget(back_);
    forward_ = primaryButton(QString(), services_.account, footer_);
    connect(forward_, &QAbstractButton::clicked, &services_.account, &server::MokuAccount::next);
    row->addWidget(forward_, 1);
    column->addLayout(row);
    return footer_;
}

QWidget* MokuWelcomeView::makePage(WelcomePage page) {
    switch (page) {
        case WelcomePage::introduction:
            return new IntroductionPage(context_);
        case WelcomePage::signIn:
            return new SignInPage(context_);
        case WelcomePage::profile:
            return new ProfilePage(context_);
        case WelcomePage::assistant:
            return new AssistantPage(context_);
        case WelcomePage::drawer:
            return new DrawerPage(context_);
        case WelcomePage::meetings:
            return new MeetingPage;
        case WelcomePage::notifications:
            return new NotificationsPage(context_);
        case WelcomePage::ready:
            return new ReadyPage(context_);
    }
    return nullptr;
}

void MokuWelcomeView::follow() {
    const server::MokuAccount& account = services_.account;
    if (account.step() != shownStep_) showStep(account.step());
    allowance_->setText(account.freeUsageLabel());
    const QString error = account.error().value_or(QString());
    error_->setText(error);
    // Qt tells a screen reader of every name set, the same or not, and this runs at each change of the account.
    const QString errorName = core::localized("Hata: %1").arg(error);
    if (error_->accessibleName() != errorName) error_->setAccessibleName(errorName);
    // A profile field's error stands right under that field, once.
    error_->setVisible(account.error().has_value() && !(page<ProfilePage>() && ProfilePage::showsUnderAField(error)));
    // Told once as it appears: the same error shown again by the next change is no news.
    if (!error.isEmpty() && error != toldError_) ui::announce(*error_, error_->accessibleName());
    toldError_ = error;
    busy_->setVisible(account.busy());
    summary_->setText(
        welcome::selectionSummary(int(account.drawerURLs().size()), int(account.favoriteAppPaths().size())));
}

void MokuWelcomeView::showStep(int step) {
    const bool wasPreparing = shownStep_ == kPreparationStep;
    const bool firstShow = shownStep_ < 0;
    shownStep_ = step;
    const StepFrame table = stepFrame(step);
    if (table.preparationScene) {
        if (!preparation_) {
            preparation_ = new PreparationScene(context_, this);
            scenes_->addWidget(preparation_);
        }
        scenes_->setCurrentWidget(preparation_);
    } else {
        scenes_->setCurrentWidget(frame_);
        // The drawer step needs the installed applications.
        if (firstShow || wasPreparing) services_.catalog.refresh();
    }

    eyebrow_->setText(table.eyebrow);
    progress_->setVisible(table.progressHeader);
    if (table.progressHeader) progress_->setStep(step);
    footer_->setVisible(table.footer != Footer::none);
    summary_->setVisible(table.footer == Footer::summaryAndButtons);
    back_->setVisible(table.footer == Footer::backAndForward || table.footer == Footer::summaryAndButtons ||
                      table.footer == Footer::backAndPrepare);
    forward_->setText(forwardTitle(step));

    if (page_) {
        pageSlot_->removeWidget(page_);
        page_->hide();
    }
    page_ = nullptr;
    if (!table.preparationScene) {
        const int key = int(pageForStep(step));
        if (!pages_.contains(key)) pages_.insert(key, makePage(pageForStep(step)));
        page_ = pages_.value(key);
        pageSlot_->addWidget(page_);
        page_->show();
        // The keyboard goes on where the eye does: to the new page's first control (a page that picks its own field
        // has done so as it showed), else to the footer's button, never left on the page that went.
        if (!page_->isAncestorOf(focusWidget()) && !ui::focusFirstControl(*page_) && forward_->isVisibleTo(this))
            forward_->setFocus(Qt::TabFocusReason);
    }
    // A new step opens at its top, however far the last one was scrolled.
    scroll_->verticalScrollBar()->setValue(0);
    // The eye sees the page change; a screen reader's user hears its title, wherever the keyboard stayed.
    if (!firstShow) ui::announce(*this, shownTitle());
    stepChanged();
}

QString MokuWelcomeView::shownTitle() const {
    if (!page_) return preparation_->title();
    const auto* heading = page_->findChild<PageHeading*>();
    return heading ? heading->title()->text() : QString();
}

void MokuWelcomeView::stepChanged() {
    if (shownStep_ != kSetupSteps && state_.pendingNotificationID) {
        state_.pendingNotificationID.reset();
        state_.announce();
    }
    reconcileNotificationPermission();
}

void MokuWelcomeView::reconcileNotificationPermission() {
    const bool trusted = services_.neighbours.accessibilityTrusted();
    const bool changed = state_.notificationPermissionGranted != trusted;
    state_.notificationPermissionGranted = trusted;
    if (trusted && services_.account.step() == kSetupSteps && state_.pendingNotificationID) {
        QSet<QString> ids = services_.account.notificationAppIDs();
        ids.insert(*state_.pendingNotificationID);
        state_.pendingNotificationID.reset();
        services_.account.setNotificationAppIDs(ids);
        state_.announce();
        return;
    }
    if (changed) state_.announce();
}

void MokuWelcomeView::followPermissionTimer() {
    const bool wanted = services_.account.step() == kSetupSteps && state_.pendingNotificationID.has_value();
    if (wanted == permissionTimer_.isActive()) return;
    if (!wanted) {
        permissionTimer_.cancel();
        return;
    }
    permissionTimer_ =
        services_.scheduler.repeating(kPermissionRecheck, this, [this] { reconcileNotificationPermission(); });
}

void MokuWelcomeView::openTestSheet() {
    if (testSheet_) return;
    auto* sheet = new QDialog(this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // As large as the screen's room allows, its card scrolling above "Kapat" on a small one.
    sheet->resize(560, 540);
    sheet->setMinimumSize(ui::kCrampedRoom);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    auto* padded = new QVBoxLayout(holder);
    padded->setContentsMargins(20, 20, 20, 20);
    padded->addWidget(services_.neighbours.makeNotificationTestCard(holder));
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    auto* close = new QPushButton(core::localized("Kapat"), sheet);
    connect(close, &QAbstractButton::clicked, sheet, &QDialog::reject);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(20, 0, 20, 20);
    buttonRow->addWidget(close, 0, Qt::AlignLeft);
    column->addLayout(buttonRow);
    // Escape is the dialog's own cancel key: it rejects, as "Kapat" does.
    testSheet_ = sheet;
    if (QScreen* shownOn = screen()) ui::fitOnScreen(*sheet, *shownOn, ui::WindowPlace::centred);
    sheet->open();
}

void MokuWelcomeView::openPermissionAlert() {
    if (permissionAlert_) return;
    auto* alert = new QMessageBox(this);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Information);
    alert->setText(core::localized("Bildirim yakalama bu oturumda kullanılamıyor"));
    alert->setInformativeText(core::localized(
        "Oturum veri yolu (D-Bus) bildirimlerin izlenmesine izin vermiyor; bu yüzden diğer uygulamaların "
        "bildirimlerini okuyamam. Bu izin masaüstü ayarlarından verilemez. Seçimin bekler: veri yolu izin verirse "
        "uygulama kendiliğinden seçilir."));
    QPushButton* wait = alert->addButton(core::localized("Tamam"), QMessageBox::AcceptRole);
    wait->setObjectName(QStringLiteral("keepWaiting"));
    QPushButton* cancel = alert->addButton(core::localized("Vazgeç"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelPermission"));
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        state_.pendingNotificationID.reset();
        state_.announce();
    });
    permissionAlert_ = alert;
    alert->open();
}

void MokuWelcomeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Where the window was shrunk to a small screen, the brand pane gives its room to the steps, whose
    // page scrolls above the footer's buttons.
    const bool room = width() >= kBrandWidth + kLeastSize.width() && height() >= brand_->minimumSizeHint().height();
    if (brand_->isVisibleTo(this) != room) brand_->setVisible(room);
}

void MokuWelcomeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ui::kit::SettingsTheme::base());
}

}  // namespace tavlo::onboarding::welcome
