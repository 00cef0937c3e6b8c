#pragma once

#include <QIcon>
#include <QStyledItemDelegate>
#include <QUuid>

#include <functional>
#include <optional>

#include "pocket/PocketItem.h"

namespace tavlo::pocket::views {

// Paints the library window's rows: an item as its 28-point icon, title and
// folder line, pin mark and "…" button on a plate that shows under the
// pointer, outlined in the accent while a dragged item would land before it;
// a note as a disclosure heading; its opened text and the end strip leave
// room for what lies over them.
class LibraryRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Sources {
        std::function<QIcon(const PocketItem& item)> icon;
        // Drawn where `icon` gives none.
        std::function<QString(const PocketItem& item)> symbol;
        std::function<QString(const PocketItem& item)> detail;
        std::function<std::optional<QUuid>()> reorderTarget;
    };

    LibraryRowDelegate(Sources sources, QWidget* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the "…" button of an item row lies.
    static QRect menuButtonRect(const QRect& row);
    // The height an opened note's text takes at the width.
    static int noteTextHeight(const QString& text, int width);

private:
    void paintItem(QPainter& painter, const QStyleOptionViewItem& option, const PocketItem& item) const;
    void paintNote(QPainter& painter, const QStyleOptionViewItem& option, const QString& title, bool open) const;

    Sources sources_;
    QWidget* view_;
};

}  // namespace tavlo::pocket::views
