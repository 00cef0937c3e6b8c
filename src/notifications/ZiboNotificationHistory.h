#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace tavlo::notifications {

class NotificationHistoryModel;
class NotificationHistoryFilter;

// One notification message the conversation hub keeps apart from the chat.
struct NotificationMessage {
    QString id;
    QString text;
    QDateTime createdAt;
    friend bool operator==(const NotificationMessage&, const NotificationMessage&) = default;
};

// What the history view reads of the conversation hub.
class NotificationHistorySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The signed-in account's journal, in journal order; at most 200.
    virtual QList<NotificationMessage> notificationMessages() const = 0;
    // While the journal cannot be saved.
    virtual std::optional<QString> notificationHistoryError() const = 0;

signals:
    void notificationHistoryChanged();
};

// The searchable list of notification messages, newest first. Writes nothing back.
class ZiboNotificationHistory : public QWidget {
    Q_OBJECT
public:
    explicit ZiboNotificationHistory(NotificationHistorySource& voice, QWidget* parent = nullptr);

    // The messages whose text holds the query, ignoring case and diacritics,
    // newest first; equal times keep their order.
    static QList<NotificationMessage> entries(const QList<NotificationMessage>& messages, const QString& query);
    // Whether the message's text holds the query, ignoring case and diacritics.
    static bool matches(const NotificationMessage& message, const QString& query);
    static QList<NotificationMessage> newestFirst(QList<NotificationMessage> messages);

    QLineEdit* search() const { return search_; }
    QPushButton* clearButton() const { return clear_; }
    QListView* list() const { return list_; }

private:
    QWidget* buildEmptyState();
    void showMessages();
    void showQuery();
    void showEmptyState();

    NotificationHistorySource& voice_;
    QLabel* count_;
    QLineEdit* search_;
    QPushButton* clear_;
    NotificationHistoryModel* messages_;
    NotificationHistoryFilter* shown_;
    QListView* list_;
    QWidget* empty_;
    QLabel* emptyTitle_;
    QLabel* emptyLine_;
    QLabel* error_;
};

}  // namespace tavlo::notifications
