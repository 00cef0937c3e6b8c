#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QPlainTextEdit>
#include <QSet>
#include <QStyledItemDelegate>

#include "server/MokuMemory.h"

class QListView;
class QAbstractButton;
class QPushButton;

namespace tavlo::ui::kit {
class KitLabel;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

// The memories the manager lists, in the store's order, with which of them
// are being edited and their drafts; both stay with a memory's id when the
// list is filtered or reordered.
class MemoryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setMemories(QList<server::MokuMemory> memories);
    const QList<server::MokuMemory>& memories() const { return memories_; }
    const server::MokuMemory& at(int row) const { return memories_.at(row); }
    int rowOf(const QString& id) const;

    bool editing(const QString& id) const { return drafts_.contains(id); }
    // Opens editing on the stored text; closing drops the draft.
    void setEditing(const QString& id, bool editing);
    QString draft(const QString& id) const { return drafts_.value(id); }
    void setDraft(const QString& id, const QString& text) { drafts_.insert(id, text); }
    QStringList editingIds() const { return drafts_.keys(); }

private:
    QList<server::MokuMemory> memories_;
    QHash<QString, QString> drafts_;
};

// The editor that stands in a row while it is edited: the text, the counter,
// "Vazgeç" and "Kaydet". Return saves, Shift+Return breaks the line, Escape
// leaves unless the store is busy.
class MemoryRowEditor : public QWidget {
    Q_OBJECT
public:
    explicit MemoryRowEditor(QWidget* parent = nullptr);
    QPlainTextEdit* text() const { return text_; }
    QPushButton* cancelButton() const { return cancel_; }
    QAbstractButton* saveButton() const { return save_; }
    void setBusy(bool busy);

signals:
    void saveRequested();
    void cancelRequested();
    void draftChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followText();

    QPlainTextEdit* text_;
    ui::kit::KitLabel* counter_;
    QPushButton* cancel_;
    QAbstractButton* save_;
    bool busy_ = false;
};

// Paints a memory's card: the kind tile, the kind label with the pinned badge,
// the update line, the actions button and the text; an edited row leaves room
// for its editor. Only rows that come into view are painted.
class MemoryRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kSpacing = 8;
    static constexpr int kEditorHeight = 124 + 11 + 30;

    MemoryRowDelegate(MemoryListModel& model, QListView& view);

    void setBusy(bool busy) { busy_ = busy; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Where the actions button of a row lies.
    QRect actionsRect(const QRect& row) const;

signals:
    void actionsRequested(const QString& id, const QPoint& globalPosition);
    void editorCreated(const QString& id, MemoryRowEditor* editor) const;

private:
    int headerHeight() const;
    QRect textRect(const QRect& row) const;

    MemoryListModel& model_;
    QListView& view_;
    bool busy_ = false;
};

}  // namespace tavlo::settings
