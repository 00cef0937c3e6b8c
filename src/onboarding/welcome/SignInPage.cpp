#include "onboarding/welcome/SignInPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <utility>

#include "core/Localization.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "onboarding/welcome/WelcomeSteps.h"
#include "server/MokuAccount.h"
#include "ui/FocusHandOff.h"
#include "ui/SpokenNotice.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/KitStyle.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/ZiboTextField.h"

namespace tavlo::onboarding::welcome {

using namespace std::chrono_literals;

namespace {

// Shows `text` unless the field holds it already, so typing keeps its cursor.
void showText(QLineEdit* field, const QString& text) {
    if (field->text() != text) field->setText(text);
}

}  // namespace

SignInPage::SignInPage(WelcomeContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    QVBoxLayout* page = pageColumn(this, 18);
    heading_ = new PageHeading(QString(), QString(), this);
    page->addWidget(heading_);
    page->addWidget(buildAddressEntry());
    page->addWidget(buildCodeEntry());
    connect(&context_.services.account, &server::MokuAccount::changed, this, &SignInPage::follow);
    follow();
}

QWidget* SignInPage::buildAddressEntry() {
    server::MokuAccount& account = context_.services.account;
    addressEntry_ = new QWidget(this);
    QVBoxLayout* entry = pageColumn(addressEntry_, 18);
    address_ = new ui::kit::ZiboTextField(addressEntry_);
    address_->setPlaceholderText(core::localized("E-posta adresin"));
    address_->setAccessibleName(core::localized("E-posta adresin"));
    address_->setFont(ui::font(15));
    connect(address_, &QLineEdit::textChanged, &account, &server::MokuAccount::setEmail);
    connect(address_, &QLineEdit::returnPressed, &account, &server::MokuAccount::sendCode);
    entry->addWidget(address_);

    send_ = primaryButton(core::localized("Giriş kodu gönder"), account, addressEntry_);
    connect(send_, &QAbstractButton::clicked, &account, &server::MokuAccount::sendCode);
    entry->addWidget(send_);

    suggestion_ = new FieldPlate(nullptr, addressEntry_);
    static_cast<FieldPlate*>(suggestion_)->setLook(10, 0.08, FieldPlate::Border::none);
    QVBoxLayout* box = pageColumn(suggestion_, 8);
    box->setContentsMargins(12, 12, 12, 12);
    question_ = new ui::kit::KitLabel(QString(), ui::font(TextStyle::callout, QFont::Medium), ui::ColourRole::text,
                                      suggestion_);
    question_->setWordWrap(true);
    box->addWidget(question_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    accept_ = new QPushButton(core::localized("Evet, düzelt"), suggestion_);
    refuse_ = new QPushButton(core::localized("Hayır, böyle doğru"), suggestion_);
    disableWhileBusy(accept_, account);
    disableWhileBusy(refuse_, account);
    connect(accept_, &QAbstractButton::clicked, this, &SignInPage::acceptSuggestionAndSend);
    connect(refuse_, &QAbstractButton::clicked, &account, [&account] { account.resolveSuggestion(false); });
    buttons->addWidget(accept_);
    buttons->addWidget(refuse_);
    buttons->addStretch(1);
    box->addLayout(buttons);
    entry->addWidget(suggestion_);
    // Return accepts the suggestion while it is shown, even from the address field.
    acceptKey_ = new QShortcut(QKeySequence(Qt::Key_Return), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(acceptKey_, &QShortcut::activated, this, [this] {
        if (accept_->isEnabled()) accept_->click();
    });
    return addressEntry_;
}

QWidget* SignInPage::buildCodeEntry() {
    server::MokuAccount& account = context_.services.account;
    codeEntry_ = new QWidget(this);
    QVBoxLayout* entry = pageColumn(codeEntry_, 18);
    code_ = new ui::kit::ZiboTextField(codeEntry_);
    code_->setPlaceholderText(QStringLiteral("000000"));
    code_->setAccessibleName(core::localized("6 haneli giriş kodu"));
    code_->setFont(ui::monospacedFont(24));
    connect(code_, &QLineEdit::textChanged, this, [this, &account](const QString& typed) {
        const QString digits = filteredCode(typed);
        showText(code_, digits);
        account.setCode(digits);
    });
    connect(code_, &QLineEdit::returnPressed, &account, &server::MokuAccount::verify);
    entry->addWidget(code_);

    testBox_ = new FieldPlate(nullptr, codeEntry_);
    static_cast<FieldPlate*>(testBox_)->setLook(9, 0.08, FieldPlate::Border::none);
    auto* test = new QHBoxLayout(testBox_);
    test->setContentsMargins(11, 11, 11, 11);
    test->setSpacing(8);
    test->addWidget(toneSymbol(QStringLiteral("hammer.fill"), ui::symbolSide(TextStyle::callout),
                               ui::ColourRole::highlightText, testBox_));
    test->addWidget(new ui::kit::KitLabel(core::localized("Yerel test kodu:"), ui::font(TextStyle::callout),
                                          ui::ColourRole::secondaryText, testBox_));
    testCode_ = new ui::kit::KitLabel(QString(), ui::monospacedFont(TextStyle::callout, QFont::DemiBold),
                                      ui::ColourRole::text, testBox_);
    testCode_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    test->addWidget(testCode_);
    test->addStretch(1);
    entry->addWidget(testBox_);

    verify_ = primaryButton(core::localized("Doğrula ve devam et"), account, codeEntry_);
    connect(verify_, &QAbstractButton::clicked, &account, &server::MokuAccount::verify);
    entry->addWidget(verify_);

    resend_ = new QPushButton(codeEntry_);
    // The desktop style pads a label this long by a few pixels only; the kit's button keeps 12 on either side.
    ui::kit::adoptKitLook(resend_);
    connect(resend_, &QAbstractButton::clicked, &account, &server::MokuAccount::sendCode);
    // A sent code disables the button for the wait: the user goes on to type the new code.
    ui::handFocusOnLoss(*resend_, *this, [this] { return code_; });
    auto* change = new QPushButton(core::localized("E-postayı değiştir"), codeEntry_);
    change->setFlat(true);
    // A flat button draws no focus of its own.
    showFocusRing(*change);
    disableWhileBusy(change, account);
    connect(change, &QAbstractButton::clicked, &account, &server::MokuAccount::changeEmail);
    change_ = change;
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(resend_);
    row->addWidget(change_);
    row->addStretch(1);
    entry->addLayout(row);
    return codeEntry_;
}

void SignInPage::follow() {
    const server::MokuAccount& account = context_.services.account;
    const bool sent = account.sent();
    // Read before the fields are disabled, which takes their focus away.
    const bool refocus = requestEndedWhileTyping(account.busy());
    if (sent) {
        heading_->title()->setText(core::localized("Kodun geldi mi?"));
        heading_->subtitle()->setText(
            core::localized("Giriş kodunu %1 adresine gönderdik. Kod 5 dakika geçerli.").arg(account.email()));
    } else {
        heading_->title()->setText(core::localized("Hadi başlayalım."));
        heading_->subtitle()->setText(
            core::localized("E-postana gelen kodla giriş yap. İlk girişinde hesabın oluşacak."));
    }
    addressEntry_->setVisible(!sent);
    codeEntry_->setVisible(sent);
    // The code's entry replaces the address's as a page of its own would: a screen reader's user hears its title.
    if (shownSent_ && *shownSent_ != sent && isVisible()) ui::announce(*this, heading_->title()->text());
    shownSent_ = sent;

    showText(address_, account.email());
    const bool suggesting = account.emailSuggestion().has_value();
    send_->setVisible(!suggesting);
    suggestion_->setVisible(suggesting);
    acceptKey_->setEnabled(!sent && suggesting);
    if (suggesting) question_->setText(core::localized("Bunu mu demek istedin: %1?").arg(*account.emailSuggestion()));

    const QString digits = filteredCode(account.code());
    showText(code_, digits);
    followBusy();
    testBox_->setVisible(account.localTestCode().has_value());
    testCode_->setText(account.localTestCode().value_or(QString()));
    followCountdown();
    // The code field once the code is on its way, else the address field; a page the sign-in has already replaced
    // leaves the keyboard to the one that shows.
    if (refocus && isVisible()) (sent ? code_ : address_)->setFocus(Qt::OtherFocusReason);
}

bool SignInPage::requestEndedWhileTyping(bool busy) {
    if (busy == busy_) return false;
    busy_ = busy;
    if (busy) {
        const QWidget* focused = window()->focusWidget();
        typingDuringRequest_ = focused == address_ || focused == code_;
        return false;
    }
    return std::exchange(typingDuringRequest_, false);
}

void SignInPage::followCountdown() {
    const server::MokuAccount& account = context_.services.account;
    const ResendButton button = welcome::resendButton(account.nextSend(), context_.services.clock.now());
    resend_->setText(button.label);
    if (resend_->isVisible()) resend_->setEnabled(button.waitOver && !account.busy());
    // The countdown ticks only while the code entry is on screen and the wait runs.
    const bool ticking = account.sent() && !button.waitOver && isVisible();
    if (ticking && !countdown_.isActive())
        countdown_ = context_.services.scheduler.repeating(1s, this, [this] { followCountdown(); });
    else if (!ticking)
        countdown_.cancel();
}

// Qt tells a screen reader of every change of a control's state, shown or not, and a busy one drops a burst of them as
// a flood, with the news the user waits for in it: a field not on screen catches up as its page shows.
void SignInPage::followBusy() {
    for (QLineEdit* field : {address_, code_}) {
        if (field->isVisible()) field->setEnabled(!context_.services.account.busy());
    }
}

void SignInPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followBusy();
    followCountdown();
    // The page comes after a button that has gone with the last page: what is typed next belongs in its field.
    (context_.services.account.sent() ? code_ : address_)->setFocus(Qt::OtherFocusReason);
}

void SignInPage::acceptSuggestionAndSend() {
    server::MokuAccount& account = context_.services.account;
    if (!account.emailSuggestion()) return;
    account.resolveSuggestion(true);
}

}  // namespace tavlo::onboarding::welcome
