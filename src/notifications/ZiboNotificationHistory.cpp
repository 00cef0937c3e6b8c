#include "notifications/ZiboNotificationHistory.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "capabilities/SystemCapabilityCard.h"
#include "core/Localization.h"
#include "core/Text.h"
#include "notifications/CardParts.h"
#include "notifications/NotificationHistoryList.h"
#include "ui/Labels.h"
#include "ui/RoleText.h"

namespace tavlo::notifications {

bool ZiboNotificationHistory::matches(const NotificationMessage& message, const QString& query) {
    return query.isEmpty() || core::foldedContains(message.text, query);
}

QList<NotificationMessage> ZiboNotificationHistory::newestFirst(QList<NotificationMessage> messages) {
    std::stable_sort(messages.begin(), messages.end(), [](const NotificationMessage& a, const NotificationMessage& b) {
        return a.createdAt > b.createdAt;
    });
    return messages;
}

QList<NotificationMessage> ZiboNotificationHistory::entries(const QList<NotificationMessage>& messages,
                                                            const QString& query) {
    QList<NotificationMessage> kept;
    for (const NotificationMessage& message : newestFirst(messages))
        if (matches(message, query)) kept.append(message);
    return kept;
}

ZiboNotificationHistory::ZiboNotificationHistory(NotificationHistorySource& voice, QWidget* parent)
    : QWidget(parent), voice_(voice) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(core::localized("Bildirimler"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 19.0 / 13.0);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    count_ = cardCaption(QString(), this);
    count_->setWordWrap(false);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(count_);
    column->addLayout(header);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(core::localized("Bildirim geçmişinde ara"));
    search_->setAccessibleName(core::localized("Bildirim geçmişinde ara"));
    search_->addAction(QIcon::fromTheme(QStringLiteral("edit-find-symbolic")), QLineEdit::LeadingPosition);
    clear_ = new QPushButton(QIcon::fromTheme(QStringLiteral("edit-clear-symbolic")), QString(), this);
    clear_->setFlat(true);
    clear_->setAccessibleName(core::localized("Aramayı temizle"));
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(clear_);
    column->addLayout(searchRow);
    column->addWidget(cardDivider(this));

    messages_ = new NotificationHistoryModel(this);
    shown_ = new NotificationHistoryFilter(this);
    shown_->setSourceModel(messages_);
    list_ = new NotificationHistoryView(this);
    list_->setModel(shown_);
    column->addWidget(list_, 1);
    empty_ = buildEmptyState();
    column->addWidget(empty_, 1);

    error_ = new QLabel(this);
    error_->setWordWrap(true);
    ui::useRoleColour(*error_, ui::ColourRole::error);
    column->addWidget(error_);
    column->addWidget(cardCaption(core::localized("Son 200 bildirim bu bilgisayarda, hesabına özel saklanır."), this));

    connect(search_, &QLineEdit::textChanged, this, &ZiboNotificationHistory::showQuery);
    connect(clear_, &QPushButton::clicked, search_, &QLineEdit::clear);
    connect(&voice_, &NotificationHistorySource::notificationHistoryChanged, this,
            &ZiboNotificationHistory::showMessages);
    showMessages();
    showQuery();
}

QWidget* ZiboNotificationHistory::buildEmptyState() {
    auto* empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("empty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 30, 0, 30);
    emptyColumn->setSpacing(8);
    auto* bell = new QLabel(empty);
    bell->setPixmap(QIcon::fromTheme(QStringLiteral("preferences-system-notifications-symbolic")).pixmap(25, 25));
    emptyColumn->addWidget(bell);
    emptyTitle_ = new QLabel(empty);
    emptyTitle_->setObjectName(QStringLiteral("emptyTitle"));
    emptyColumn->addWidget(emptyTitle_);
    emptyLine_ = cardCaption(QString(), empty);
    emptyLine_->setObjectName(QStringLiteral("emptyLine"));
    emptyColumn->addWidget(emptyLine_);
    emptyColumn->addStretch(1);
    return empty;
}

void ZiboNotificationHistory::showMessages() {
    const QList<NotificationMessage> messages = voice_.notificationMessages();
    count_->setText(core::localized("%1 kayıt").arg(messages.size()));
    const std::optional<QString> error = voice_.notificationHistoryError();
    ui::setWrappedText(*error_, error.value_or(QString()));
    error_->setVisible(error.has_value());
    messages_->setRows(newestFirst(messages));
    showEmptyState();
}

void ZiboNotificationHistory::showQuery() {
    const QString query = search_->text();
    clear_->setVisible(!query.isEmpty());
    shown_->setQuery(query);
    showEmptyState();
}

void ZiboNotificationHistory::showEmptyState() {
    const bool searching = !search_->text().isEmpty();
    emptyTitle_->setText(searching ? core::localized("Eşleşen bildirim yok.")
                                   : core::localized("Yeni haberler burada birikir."));
    emptyLine_->setText(searching ? core::localized("Başka bir sözcükle yeniden dene.")
                                  : core::localized("Uygulama bildirimleri ve Zibo’nun anımsatıcıları sohbetini "
                                                    "doldurmadan burada saklanır."));
    const bool none = shown_->rowCount() == 0;
    list_->setVisible(!none);
    empty_->setVisible(none);
}

}  // namespace tavlo::notifications
