#pragma once

#include <QStyledItemDelegate>

#include "ui/FullHeightListView.h"
#include "ui/KeyedListModel.h"

namespace tavlo::settings {

// The folders file search looks in, by path: a folder added or removed
// touches no other row.
class SearchFolderModel : public ui::KeyedListModel<QString, QString> {
    Q_OBJECT
public:
    using KeyedListModel::KeyedListModel;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    QString keyOf(const QString& path) const override { return path; }
};

// Paints a folder: its name over its full path (two lines at most) and
// "Erişimi kaldır" on the right; rows stand 12 apart, as the section's parts do.
class SearchFolderDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowGap = 12, nameGap = 3;

    explicit SearchFolderDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Where the remove button of the folder painted in `option.rect` lies.
    QRect removeRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

signals:
    void removeRequested(const QString& path);
};

// The folders on the privacy page. Up and Down choose one; Delete, Space or
// Return removes its access, as its button does.
class SearchFolderView : public ui::FullHeightListView {
    Q_OBJECT
public:
    explicit SearchFolderView(QWidget* parent = nullptr);
    SearchFolderDelegate& folderDelegate() const { return *delegate_; }
    QRect removeRect(const QModelIndex& index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    SearchFolderDelegate* delegate_;
};

}  // namespace tavlo::settings
