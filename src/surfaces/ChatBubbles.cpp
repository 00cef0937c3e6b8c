#include "surfaces/ChatBubbles.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "core/Localization.h"
#include "island/ZiboCharacter.h"
#include "surfaces/InlineMarkdown.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/FocusRing.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

void ChatMessageModel::setMessages(QList<ChatMessage> messages) {
    if (messages == messages_) return;
    const qsizetype old = messages_.size();
    if (old > 0 && messages.size() > old && std::equal(messages_.begin(), messages_.end(), messages.begin())) {
        beginInsertRows({}, int(old - shownFrom_), int(messages.size() - 1 - shownFrom_));
        messages_ = std::move(messages);
        endInsertRows();
        return;
    }
    beginResetModel();
    messages_ = std::move(messages);
    shownFrom_ = std::max<qsizetype>(0, messages_.size() - window);
    endResetModel();
}

void ChatMessageModel::showEarlier() {
    if (shownFrom_ == 0) return;
    const qsizetype added = std::min<qsizetype>(window, shownFrom_);
    beginInsertRows({}, 0, int(added - 1));
    shownFrom_ -= added;
    endInsertRows();
}

int ChatMessageModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(messages_.size() - shownFrom_);
}

QVariant ChatMessageModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ChatMessage& shown = message(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return shown.text;
    // Who wrote it, which the bubble's side and the character's face show.
    if (role == Qt::AccessibleDescriptionRole)
        return shown.isUser ? core::localized("Senin mesajın") : core::localized("Zibo’nun yanıtı");
    return {};
}

BubbleDelegate::BubbleDelegate(ui::Appearance& appearance, QObject* parent)
    : QStyledItemDelegate(parent), appearance_(appearance) {}

double BubbleDelegate::maxTextWidth(const ChatMessage& message, double rowWidth) const {
    const double free = message.isUser ? userLead : faceSide + faceGap + assistantTrail;
    return std::max(1.0, rowWidth - free - 2 * horizontalPadding);
}

QTextDocument& BubbleDelegate::document(const ChatMessage& message, double rowWidth) const {
    Layout& layout = documents_[message.id];
    const bool dark = appearance_.dark();
    const double width = maxTextWidth(message, rowWidth);
    if (!layout.document || layout.text != message.text || layout.dark != dark) {
        layout.document = std::make_shared<QTextDocument>();
        markdown::render(*layout.document, message.text, ui::font(points), ui::colors::ink(dark),
                         ui::colors::accentText(dark), lineSpacing);
        layout.text = message.text;
        layout.dark = dark;
        layout.width = -1;
    }
    if (layout.width != width) {
        layout.document->setTextWidth(width);
        // A short message takes only the width it needs.
        layout.document->setTextWidth(std::min(width, std::ceil(layout.document->idealWidth())));
        layout.width = width;
    }
    return *layout.document;
}

QRectF BubbleDelegate::bubbleRect(const ChatMessage& message, const QRectF& row) const {
    const QTextDocument& text = document(message, row.width());
    const QSizeF size(text.textWidth() + 2 * horizontalPadding, text.size().height() + 2 * verticalPadding);
    const double left = message.isUser ? row.right() - size.width() : row.left() + faceSide + faceGap;
    return QRectF(QPointF(left, row.top()), size);
}

QSize BubbleDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto& message = static_cast<const ChatMessageModel*>(index.model())->message(index.row());
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    const QRectF bubble = bubbleRect(message, QRectF(0, 0, width, 0));
    const double height = std::max<double>(bubble.height(), message.isUser ? 0 : faceSide);
    const bool last = index.row() == index.model()->rowCount() - 1;
    return QSize(width, qCeil(height) + (last ? 0 : spacing));
}

void BubbleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto& message = static_cast<const ChatMessageModel*>(index.model())->message(index.row());
    const bool dark = appearance_.dark();
    const QRectF row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!message.isUser)
        island::ZiboCharacter::image(island::ZiboExpression::neutral)
            .paint(painter, QRect(row.left(), row.top(), faceSide, faceSide));
    const QRectF bubble = bubbleRect(message, row);
    QPainterPath shape;
    shape.addRoundedRect(bubble, radius, radius);
    painter->fillPath(
        shape, message.isUser ? ui::colors::withOpacity(ui::colors::accent(), 0.28) : ui::colors::ink(dark, 0.07));
    // The message the keyboard is on, while the list has the keyboard.
    if (option.state & QStyle::State_HasFocus)
        ui::paintFocusRing(*painter, bubble, radius, ui::colors::accentText(dark));
    QTextDocument& text = document(message, row.width());
    painter->translate(bubble.topLeft() + QPointF(horizontalPadding, verticalPadding));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, ui::colors::ink(dark));
    text.documentLayout()->draw(painter, context);
    painter->restore();
}

}  // namespace tavlo::surfaces
