#include "notifications/LocalNotificationInboxCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "capabilities/SystemCapabilityCard.h"
#include "core/Localization.h"
#include "notifications/CardParts.h"
#include "notifications/InboxEntryList.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/NotificationContentTest.h"
#include "notifications/VisibleNotificationCapture.h"

namespace tavlo::notifications {
namespace {

QLabel* wrapping(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Notification texts are other applications' words, shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

LocalNotificationInboxCard::LocalNotificationInboxCard(LocalNotificationInbox& inbox, NotificationContentTest& test,
                                                       VisibleNotificationCapture& capture, core::Clock& clock,
                                                       core::Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), inbox_(inbox), test_(test), capture_(capture), clock_(clock), scheduler_(scheduler) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    auto* title = new QLabel(core::localized("İçerik yakalama durumu"), this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    column->addWidget(title);
    column->addWidget(
        cardCaption(core::localized("Alınabilen metinler Zibo’nun balonunda ve Bildirimler sekmesinde "
                                    "görünür. Son 200 kayıt yalnızca bu bilgisayarda, hesabına özel saklanır; "
                                    "AI’a gönderilmez."),
                    this));
    column->addWidget(cardCaption(
        core::localized("Açtığın uygulamanın masaüstüne gönderdiği bildirimlerin metni okunur. Yalnızca takip açıkken "
                        "gelen bildirimler kutuya eklenir. Gönderen ve mesaj zamanı tahmin edilmez."),
        this));
    status_ = wrapping(QString(), this);
    column->addWidget(status_);
    listenerStatus_ = cardCaption(QString(), this);
    column->addWidget(listenerStatus_);
    lastCapture_ = cardCaption(QString(), this);
    column->addWidget(lastCapture_);
    column->addWidget(cardCaption(core::localized("Yukarıda seçtiğin kaynaklar yeniden açılışta korunur. Gizli veya "
                                                  "erişime sunulmayan içerikler alınamayabilir."),
                                  this));
    column->addWidget(cardDivider(this));
    testStatus_ = wrapping(QString(), this);
    column->addWidget(testStatus_);
    auto* buttons = new QHBoxLayout;
    runButton_ = new QPushButton(this);
    stopButton_ = new QPushButton(core::localized("Testi durdur"), this);
    buttons->addWidget(runButton_);
    buttons->addWidget(stopButton_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(cardCaption(core::localized("Test yalnızca Zibo’nun kendi bildirimini kontrol eder; diğer "
                                                  "uygulamalarda içerik desteğini doğrulamaz."),
                                  this));
    entries_ = new InboxEntryModel(this);
    entryList_ = new InboxEntryView(this);
    entryList_->setModel(entries_);
    column->addWidget(entryList_);
    column->addStretch(1);

    connect(runButton_, &QPushButton::clicked, &test_, &NotificationContentTest::run);
    connect(stopButton_, &QPushButton::clicked, &test_, &NotificationContentTest::cancel);
    connect(&capture_, &VisibleNotificationCapture::changed, this, &LocalNotificationInboxCard::showCapture);
    connect(&test_, &NotificationContentTest::changed, this, &LocalNotificationInboxCard::showTest);
    connect(&inbox_, &LocalNotificationInbox::entriesChanged, this, &LocalNotificationInboxCard::showEntries);
    // The inbox changes the rows, so the call waits until the click or key that chose it has returned.
    connect(
        &entryList_->entryDelegate(), &InboxEntryDelegate::actionChosen, this,
        [this](const LocalNotificationEntry::Key& key, InboxAction action) {
            if (action == InboxAction::dismiss)
                inbox_.dismiss(key);
            else
                inbox_.markViewed(key);
        },
        Qt::QueuedConnection);
    showCapture();
    showTest();
    showEntries();
}

void LocalNotificationInboxCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    inbox_.expire(clock_.now());
    expiry_ = scheduler_.repeating(std::chrono::duration_cast<std::chrono::milliseconds>(kExpiryInterval), this,
                                   [this] { inbox_.expire(clock_.now()); });
}

void LocalNotificationInboxCard::hideEvent(QHideEvent* event) {
    expiry_.cancel();
    QWidget::hideEvent(event);
}

void LocalNotificationInboxCard::showCapture() {
    status_->setText(capture_.status());
    listenerStatus_->setText(capture_.listenerStatus());
    const std::optional<QDateTime>& last = capture_.lastCaptureAt();
    lastCapture_->setText(last ? core::localized("Son yakalanan uygulama bildirimi: %1")
                                     .arg(QLocale().toString(last->toLocalTime(), QLocale::ShortFormat))
                               : core::localized("Bu takip oturumunda henüz uygulama bildirimi yakalanmadı."));
}

void LocalNotificationInboxCard::showTest() {
    testStatus_->setText(test_.status());
    runButton_->setText(test_.running() ? core::localized("Test sürüyor…")
                                        : core::localized("Zibo test bildirimi gönder"));
    runButton_->setEnabled(!test_.running());
    stopButton_->setVisible(test_.running());
}

void LocalNotificationInboxCard::showEntries() {
    entries_->setRows(inbox_.entries());
}

}  // namespace tavlo::notifications
