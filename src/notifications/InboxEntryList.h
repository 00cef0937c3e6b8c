#pragma once

#include <QStyledItemDelegate>

#include "notifications/LocalNotificationEntry.h"
#include "ui/FullHeightListView.h"
#include "ui/KeyedListModel.h"

namespace tavlo::notifications {

// The inbox's entries in its order, keyed by identity: marking one seen
// repaints that row alone, an arrival or a removal touches no other row.
class InboxEntryModel : public ui::KeyedListModel<LocalNotificationEntry, LocalNotificationEntry::Key> {
    Q_OBJECT
public:
    using KeyedListModel::KeyedListModel;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    LocalNotificationEntry::Key keyOf(const LocalNotificationEntry& entry) const override { return entry.id; }
};

// The two actions each entry offers.
enum class InboxAction { markViewed, dismiss };

// Paints an entry under a divider: the source, when Zibo saw it, the title,
// the sender, the body and the two action buttons. Texts are other
// applications' words and are drawn as written.
class InboxEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int gap = 12, lineGap = 6;

    explicit InboxEntryDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Where the action's button of the entry painted in `option.rect` lies.
    QRect actionRect(const QStyleOptionViewItem& option, const QModelIndex& index, InboxAction action) const;

signals:
    void actionChosen(const tavlo::notifications::LocalNotificationEntry::Key& key,
                      tavlo::notifications::InboxAction action);
};

// The inbox's entries on the card. Up and Down choose an entry; Space or
// Return marks it seen, Delete removes it.
class InboxEntryView : public ui::FullHeightListView {
    Q_OBJECT
public:
    explicit InboxEntryView(QWidget* parent = nullptr);
    InboxEntryDelegate& entryDelegate() const { return *delegate_; }
    // Where the action's button of the entry at `index` lies, in the viewport.
    QRect actionRect(const QModelIndex& index, InboxAction action) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    InboxEntryDelegate* delegate_;
};

}  // namespace tavlo::notifications
