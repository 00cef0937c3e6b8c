#pragma once

#include <QIcon>
#include <QStyledItemDelegate>
#include <QUrl>

#include "ui/FullHeightListView.h"
#include "ui/KeyedListModel.h"

namespace tavlo::onboarding::welcome {

// The files and folders chosen for the drawer, by address: one chosen or
// removed touches no other row.
class ChosenFileModel : public ui::KeyedListModel<QUrl, QUrl> {
    Q_OBJECT
public:
    using KeyedListModel::KeyedListModel;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    QUrl keyOf(const QUrl& url) const override { return url; }
};

// Paints a chosen file: a document symbol and its name on the left and a
// remove button on the right; rows stand 6 apart.
class ChosenFileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowGap = 6;

    explicit ChosenFileDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Where the remove button of the file painted in `option.rect` lies.
    QRect removeRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

signals:
    void removeRequested(const QUrl& url);

private:
    QIcon remove_;
};

// The chosen files on the drawer page. Up and Down choose one; Delete, Space
// or Return removes it, as its button does.
class ChosenFileView : public ui::FullHeightListView {
    Q_OBJECT
public:
    explicit ChosenFileView(QWidget* parent = nullptr);
    ChosenFileDelegate& fileDelegate() const { return *delegate_; }
    QRect removeRect(const QModelIndex& index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ChosenFileDelegate* delegate_;
};

}  // namespace tavlo::onboarding::welcome
