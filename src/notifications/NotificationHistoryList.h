#pragma once

#include <QIcon>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>

#include "notifications/ZiboNotificationHistory.h"
#include "ui/KeyboardListView.h"
#include "ui/KeyedListModel.h"

namespace tavlo::notifications {

// The history's messages, newest first, keyed by id: a message that arrives
// is inserted above the shown ones and one that falls off the end is removed.
class NotificationHistoryModel : public ui::KeyedListModel<NotificationMessage, QString> {
    Q_OBJECT
public:
    enum Role { createdAtRole = Qt::UserRole + 1, idRole };

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex& index, int role) const override;

protected:
    QString keyOf(const NotificationMessage& message) const override { return message.id; }
};

// The messages whose text holds the query; a keystroke removes or brings
// back rows without touching the others.
class NotificationHistoryFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setQuery(const QString& query);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString query_;
};

// Paints one message: the bell and the date over the text, with a divider
// under it. Only the rows in view are painted.
class NotificationHistoryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int padding = 14, headerGap = 8, bellSide = 12, bellGap = 7;

    explicit NotificationHistoryDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QIcon bell_;
};

// The list of messages: Up and Down move the selection, Copy takes the
// selected message's text.
class NotificationHistoryView : public ui::KeyboardListView {
    Q_OBJECT
public:
    explicit NotificationHistoryView(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tavlo::notifications
