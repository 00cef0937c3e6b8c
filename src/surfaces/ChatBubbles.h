#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <memory>

#include "surfaces/ChatNeighbours.h"

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

// The conversation's bubbles, the newest `window` of them at first and
// `window` more each time the reader reaches the top, so a long history is
// never laid out at once. A new message at the end is inserted; any other
// change replaces the list.
class ChatMessageModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int window = 60;

    using QAbstractListModel::QAbstractListModel;

    void setMessages(QList<ChatMessage> messages);
    const QList<ChatMessage>& messages() const { return messages_; }
    const ChatMessage& message(int row) const { return messages_.at(shownFrom_ + row); }
    bool hasEarlier() const { return shownFrom_ > 0; }
    // Puts up to `window` earlier messages at the top.
    void showEarlier();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ChatMessage> messages_;
    qsizetype shownFrom_ = 0;
};

// Paints one bubble: the user's at the trailing edge with at least 60 free
// before it, the assistant's after the character's 22-point face with at
// least 40 free after it. Each message's text is laid out once per width and
// kept; only the rows in view are painted.
class BubbleDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int spacing = 10, faceSide = 22, faceGap = 8, userLead = 60, assistantTrail = 40,
                         horizontalPadding = 12, verticalPadding = 8;
    static constexpr double radius = 14, points = 12.5, lineSpacing = 3;

    explicit BubbleDelegate(ui::Appearance& appearance, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The bubble's rectangle within a row of `width`.
    QRectF bubbleRect(const ChatMessage& message, const QRectF& row) const;
    // Laid-out texts kept, for tests.
    int cachedLayouts() const { return int(documents_.size()); }
    void forgetLayouts() { documents_.clear(); }

private:
    struct Layout {
        QString text;
        double width = -1;
        bool dark = false;
        std::shared_ptr<QTextDocument> document;
    };
    QTextDocument& document(const ChatMessage& message, double rowWidth) const;
    double maxTextWidth(const ChatMessage& message, double rowWidth) const;

    ui::Appearance& appearance_;
    mutable QHash<QString, Layout> documents_;
};

}  // namespace tavlo::surfaces
