#pragma once

#include <QStyledItemDelegate>
#include <QUuid>
#include <optional>

#include "island/MokuClipboardHistory.h"
#include "ui/KeyboardListView.h"
#include "ui/KeyedListModel.h"

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

// The copied texts, newest first, and which one was just copied again; a
// copy back or a new copy touches only the rows it changes.
class ClipListModel : public ui::KeyedListModel<island::MokuClip, QUuid> {
    Q_OBJECT
public:
    static constexpr int helpLength = 400;
    enum Role { copiedRole = Qt::UserRole + 1 };

    using KeyedListModel::KeyedListModel;

    void setCopied(const std::optional<QUuid>& copied);
    QVariant data(const QModelIndex& index, int role) const override;
    // The text as its cell shows it: one line, line feeds as spaces.
    static QString line(const island::MokuClip& clip);

protected:
    QUuid keyOf(const island::MokuClip& clip) const override { return clip.id; }

private:
    std::optional<QUuid> copied_;
};

// Paints one copied text in its cell of two columns: a rounded plate, the
// text on one line and a copy symbol, or a check mark while it was just copied.
class ClipDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int columnGap = 8, rowGap = 6;

    ClipDelegate(ui::Appearance& appearance, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    static int cellHeight();
    // Where the plate of the cell in `cell` stands in a list `width` wide.
    static QRect plate(const QRect& cell, int width);

private:
    ui::Appearance& appearance_;
};

// The copied texts in two columns; the arrow keys move between them and
// Return or Space copies the chosen one again, as a click does.
class ClipListView : public ui::KeyboardListView {
    Q_OBJECT
public:
    ClipListView(ui::Appearance& appearance, QWidget* parent = nullptr);

signals:
    void copyRequested(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateGridSize();
};

}  // namespace tavlo::surfaces
