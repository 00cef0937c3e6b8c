#pragma once

#include <QStyledItemDelegate>

#include "agenda/AgendaEntry.h"
#include "ui/FullHeightListView.h"
#include "ui/KeyedListModel.h"

namespace tavlo::agenda {
class AgendaCapability;
}

namespace tavlo::agenda::views {

// One entry of the panel as it is shown: its status line, whether its
// completion is being saved and why the last one failed.
struct AgendaRow {
    AgendaEntry entry;
    QString detail;
    bool completing = false;
    QString failure;
    friend bool operator==(const AgendaRow&, const AgendaRow&) = default;
};

// The day's entries keyed by id: a completion that starts or fails repaints
// its row alone.
class AgendaRowModel : public ui::KeyedListModel<AgendaRow, QString> {
    Q_OBJECT
public:
    using KeyedListModel::KeyedListModel;
    // The capability's entries as the panel shows them now.
    static QList<AgendaRow> rowsOf(const AgendaCapability& capability);
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    QString keyOf(const AgendaRow& row) const override { return row.entry.id; }
};

// Paints an entry: its title, status line and failure on the left, and
// "Tamamla" ("Kaydediliyor…" while saved) on the right of a reminder that can
// be completed; rows stand 16 apart.
class AgendaRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowGap = 16;

    explicit AgendaRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Where the completion button of the entry painted in `option.rect` lies; empty without one.
    QRect completeRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

signals:
    void completeRequested(const tavlo::agenda::AgendaEntry& entry);
};

// The entries on the panel. Up and Down choose one; Space or Return completes
// a reminder, as its button does.
class AgendaRowView : public ui::FullHeightListView {
    Q_OBJECT
public:
    explicit AgendaRowView(QWidget* parent = nullptr);
    AgendaRowDelegate& rowDelegate() const { return *delegate_; }
    QRect completeRect(const QModelIndex& index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AgendaRowDelegate* delegate_;
};

}  // namespace tavlo::agenda::views
