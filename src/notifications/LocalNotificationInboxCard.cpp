#include "notifications/LocalNotificationInboxCard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "capabilities/SystemCapabilityCard.h"
#include "core/Localization.h"
#include "notifications/CardParts.h"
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
    entries_ = new QVBoxLayout;
    entries_->setSpacing(12);
    column->addLayout(entries_);
    column->addStretch(1);

    connect(runButton_, &QPushButton::clicked, &test_, &NotificationContentTest::run);
    connect(stopButton_, &QPushButton::clicked, &test_, &NotificationContentTest::cancel);
    connect(&capture_, &VisibleNotificationCapture::changed, this, &LocalNotificationInboxCard::showCapture);
    connect(&test_, &NotificationContentTest::changed, this, &LocalNotificationInboxCard::showTest);
    connect(&inbox_, &LocalNotificationInbox::entriesChanged, this, &LocalNotificationInboxCard::showEntries);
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
    clearRows(*entries_);
    for (const LocalNotificationEntry& entry : inbox_.entries()) {
        entries_->addWidget(cardDivider(this));
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("entry"));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(6);
        auto* head = new QHBoxLayout;
        auto* source = cardCaption(entry.sourceName, row);
        QFont bold = source->font();
        bold.setBold(true);
        source->setFont(bold);
        head->addWidget(source);
        head->addStretch(1);
        QLabel* seen = cardCaption(core::localized("Zibo’da görüldüğü saat:"), row);
        seen->setWordWrap(false);
        head->addWidget(seen);
        head->addWidget(
            cardCaption(QLocale().toString(entry.receivedAt.toLocalTime().time(), QLocale::ShortFormat), row));
        rowColumn->addLayout(head);
        rowColumn->addWidget(wrapping(entry.title, row));
        if (entry.sender) rowColumn->addWidget(cardCaption(*entry.sender, row));
        QLabel* body =
            wrapping(entry.body.value_or(core::localized("İçerik gizli veya kaynak tarafından sağlanmadı.")), row);
        body->setObjectName(QStringLiteral("body"));
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rowColumn->addWidget(body);
        auto* actions = new QHBoxLayout;
        auto* viewed = new QPushButton(
            entry.viewed ? core::localized("Zibo’da görüldü") : core::localized("Zibo’da görüldü işaretle"), row);
        viewed->setObjectName(QStringLiteral("viewed"));
        viewed->setEnabled(!entry.viewed);
        auto* dismiss = new QPushButton(core::localized("Zibo’dan kaldır"), row);
        dismiss->setObjectName(QStringLiteral("dismiss"));
        const LocalNotificationEntry::Key key = entry.id;
        // The inbox redraws the rows, so the call waits until this button's click has returned.
        connect(
            viewed, &QPushButton::clicked, this, [this, key] { inbox_.markViewed(key); }, Qt::QueuedConnection);
        connect(
            dismiss, &QPushButton::clicked, this, [this, key] { inbox_.dismiss(key); }, Qt::QueuedConnection);
        actions->addWidget(viewed);
        actions->addWidget(dismiss);
        actions->addStretch(1);
        rowColumn->addLayout(actions);
        entries_->addWidget(row);
    }
}

}  // namespace tavlo::notifications
