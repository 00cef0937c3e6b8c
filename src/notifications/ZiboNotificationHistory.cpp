#include "notifications/ZiboNotificationHistory.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "capabilities/SystemCapabilityCard.h"
#include "core/Localization.h"
#include "core/Text.h"
#include "notifications/CardParts.h"
#include "ui/SemanticColors.h"

namespace tavlo::notifications {

QList<NotificationMessage> ZiboNotificationHistory::entries(const QList<NotificationMessage>& messages,
                                                            const QString& query) {
    QList<NotificationMessage> kept;
    for (const NotificationMessage& message : messages)
        if (query.isEmpty() || core::foldedContains(message.text, query)) kept.append(message);
    std::stable_sort(kept.begin(), kept.end(), [](const NotificationMessage& a, const NotificationMessage& b) {
        return a.createdAt > b.createdAt;
    });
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

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    listColumn->addLayout(rows_);
    listColumn->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    error_ = new QLabel(this);
    error_->setWordWrap(true);
    ui::useSemanticColor(*error_, ui::SemanticColor::error);
    column->addWidget(error_);
    column->addWidget(cardCaption(core::localized("Son 200 bildirim bu bilgisayarda, hesabına özel saklanır."), this));

    connect(search_, &QLineEdit::textChanged, this, &ZiboNotificationHistory::showEntries);
    connect(clear_, &QPushButton::clicked, search_, &QLineEdit::clear);
    connect(&voice_, &NotificationHistorySource::notificationHistoryChanged, this,
            &ZiboNotificationHistory::showEntries);
    showEntries();
}

void ZiboNotificationHistory::showEntries() {
    const QList<NotificationMessage> messages = voice_.notificationMessages();
    const QString query = search_->text();
    count_->setText(core::localized("%1 kayıt").arg(messages.size()));
    clear_->setVisible(!query.isEmpty());
    const std::optional<QString> error = voice_.notificationHistoryError();
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());

    clearRows(*rows_);
    QWidget* list = rows_->parentWidget();
    const QList<NotificationMessage> shown = entries(messages, query);
    if (shown.isEmpty()) {
        auto* empty = new QWidget(list);
        empty->setObjectName(QStringLiteral("empty"));
        auto* emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setContentsMargins(0, 30, 0, 30);
        emptyColumn->setSpacing(8);
        auto* bell = new QLabel(empty);
        bell->setPixmap(QIcon::fromTheme(QStringLiteral("preferences-system-notifications-symbolic")).pixmap(25, 25));
        emptyColumn->addWidget(bell);
        auto* title = new QLabel(query.isEmpty() ? core::localized("Yeni haberler burada birikir.")
                                                 : core::localized("Eşleşen bildirim yok."),
                                 empty);
        title->setObjectName(QStringLiteral("emptyTitle"));
        emptyColumn->addWidget(title);
        QLabel* line = cardCaption(query.isEmpty() ? core::localized("Uygulama bildirimleri ve Zibo’nun "
                                                                     "hatırlatmaları sohbetini doldurmadan burada "
                                                                     "saklanır.")
                                                   : core::localized("Başka bir sözcükle yeniden dene."),
                                   empty);
        line->setObjectName(QStringLiteral("emptyLine"));
        emptyColumn->addWidget(line);
        rows_->addWidget(empty);
        return;
    }
    for (const NotificationMessage& message : shown) {
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("message:") + message.id);
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 14, 0, 14);
        rowColumn->setSpacing(8);
        auto* head = new QHBoxLayout;
        head->setSpacing(7);
        auto* bell = new QLabel(row);
        bell->setPixmap(QIcon::fromTheme(QStringLiteral("preferences-system-notifications-symbolic")).pixmap(12, 12));
        QLabel* date = cardCaption(QLocale().toString(message.createdAt.toLocalTime(), QLocale::ShortFormat), row);
        head->addWidget(bell);
        head->addWidget(date, 1);
        rowColumn->addLayout(head);
        auto* text = new QLabel(message.text, row);
        // Other applications' words, shown as written.
        text->setTextFormat(Qt::PlainText);
        text->setObjectName(QStringLiteral("text"));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rowColumn->addWidget(text);
        rows_->addWidget(row);
        rows_->addWidget(cardDivider(list));
    }
}

}  // namespace tavlo::notifications
