#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QStyledItemDelegate>
#include <functional>

#include "surfaces/NoticeRules.h"
#include "ui/OpeningListView.h"

namespace tavlo::platform {
class Workspace;
}

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

// The compact notifications list's rows; replaced whole when the inbox or the
// history changes, since the merged order may change anywhere.
class NoticeListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setNotices(QList<notices::UnifiedNotice> notices);
    const QList<notices::UnifiedNotice>& notices() const { return notices_; }
    const notices::UnifiedNotice& notice(int row) const { return notices_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<notices::UnifiedNotice> notices_;
};

// Paints one notice: the application's icon (else a bell), the title with the
// unread dot and the date, and up to five lines of detail over a divider.
// Only the rows in view are painted.
class NoticeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    NoticeDelegate(ui::Appearance& appearance, platform::Workspace& workspace, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int iconSide = 28, padding = 12, gap = 12, detailLines = 5;

private:
    QIcon applicationIcon(const QUrl& application) const;

    ui::Appearance& appearance_;
    platform::Workspace& workspace_;
    mutable QHash<QString, QIcon> icons_;
};

// The compact notifications list as the keyboard and assistive technology
// meet it: Tab comes to it (a click leaves the focus where it was), the
// arrows go from notice to notice, Return, Enter or Space on one does what
// a click on it does, and each notice is an element of its own, read by its
// text, with that action.
class NoticeListView : public ui::OpeningListView {
    Q_OBJECT
public:
    explicit NoticeListView(QWidget* parent = nullptr);

    // Keeps the keyboard's place by its row while the notices are replaced, as marking one viewed does.
    void keepRowThrough(const std::function<void()>& replace);

signals:
    // A notice clicked, or chosen by the keyboard or assistive technology.
    void chosen(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tavlo::surfaces
