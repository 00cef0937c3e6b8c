#pragma once

#include <QStyledItemDelegate>

#include "ui/FullHeightListView.h"
#include "ui/KeyedListModel.h"
#include "vude/ZiboVudeApplications.h"

namespace tavlo::vude {

// The pinned applications by id: pinning, unpinning or renaming one touches
// no other row; a move takes out and puts in the moved row alone.
class PinnedApplicationModel : public ui::KeyedListModel<ZiboVudeApplication, QString> {
    Q_OBJECT
public:
    explicit PinnedApplicationModel(const ZiboVudeApplications& applications, QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    QString keyOf(const ZiboVudeApplication& application) const override { return application.id; }

private:
    const ZiboVudeApplications& applications_;
};

// What a row's buttons ask for, from the left.
enum class PinnedApplicationAction { earlier, later, remove };

// Paints an application: its icon and name on the left, and buttons to move
// it earlier or later and to unpin it on the right, with the padding the
// section's rows had as widgets.
class PinnedApplicationDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PinnedApplicationDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // Where the button for `action` of the row painted in `option.rect` lies.
    QRect buttonRect(const QStyleOptionViewItem& option, const QModelIndex& index,
                     PinnedApplicationAction action) const;
    // Whether the row at `index` can do `action`: the first moves no earlier, the last no later.
    static bool canDo(const QModelIndex& index, PinnedApplicationAction action);

signals:
    void actionRequested(const QString& id, tavlo::vude::PinnedApplicationAction action);
};

// The pinned applications of the settings section. Up and Down choose one;
// Ctrl with Up or Down moves it, keeping it chosen; Delete unpins it.
class PinnedApplicationView : public ui::FullHeightListView {
    Q_OBJECT
public:
    explicit PinnedApplicationView(QWidget* parent = nullptr);
    PinnedApplicationDelegate& applicationDelegate() const { return *delegate_; }
    QRect buttonRect(const QModelIndex& index, PinnedApplicationAction action) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PinnedApplicationDelegate* delegate_;
};

}  // namespace tavlo::vude
