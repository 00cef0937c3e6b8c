#include "settings/MemoryList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "settings/MemoryRules.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {
namespace {

constexpr int kPadding = 14;
constexpr int kTile = 30;
constexpr int kActions = 30;

QFont labelFont() {
    return ui::font(11, QFont::DemiBold);
}
QFont badgeFont() {
    return ui::font(10, QFont::Medium);
}
QFont updatedFont() {
    return ui::font(10);
}
QFont contentFont() {
    return ui::font(14);
}

}  // namespace

int MemoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(memories_.size());
}

QVariant MemoryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= memories_.size()) return {};
    const server::MokuMemory& memory = memories_.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return memory.content;
    if (role == Qt::AccessibleDescriptionRole) return memory.kindLabel();
    return {};
}

void MemoryListModel::setMemories(QList<server::MokuMemory> memories) {
    bool sameRows = memories.size() == memories_.size();
    for (qsizetype i = 0; sameRows && i < memories.size(); ++i) sameRows = memories[i].id == memories_[i].id;
    // A memory that left the list takes its editing state with it.
    QSet<QString> ids;
    for (const server::MokuMemory& memory : memories) ids.insert(memory.id);
    for (const QString& id : drafts_.keys())
        if (!ids.contains(id)) drafts_.remove(id);
    if (sameRows) {
        memories_ = std::move(memories);
        if (!memories_.isEmpty()) emit dataChanged(index(0), index(int(memories_.size()) - 1));
        return;
    }
    beginResetModel();
    memories_ = std::move(memories);
    endResetModel();
}

int MemoryListModel::rowOf(const QString& id) const {
    for (qsizetype i = 0; i < memories_.size(); ++i)
        if (memories_[i].id == id) return int(i);
    return -1;
}

void MemoryListModel::setEditing(const QString& id, bool editing) {
    const int row = rowOf(id);
    if (editing && row >= 0) {
        drafts_.insert(id, memories_.at(row).content);
    } else {
        drafts_.remove(id);
    }
    if (row >= 0) emit dataChanged(index(row), index(row));
}

MemoryRowEditor::MemoryRowEditor(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(11);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("memoryDraft"));
    // Tab leaves the text for the next control, as in the chat's field.
    text_->setTabChangesFocus(true);
    text_->setAccessibleName(core::localized("Hafıza bilgisini düzenle"));
    text_->setFont(ui::font(13));
    text_->setMinimumHeight(76);
    text_->setMaximumHeight(124);
    text_->installEventFilter(this);
    column->addWidget(text_);
    auto* footer = new QHBoxLayout;
    counter_ = new ui::kit::KitLabel(QString(), ui::font(11), ui::ColourRole::secondaryText, this);
    footer->addWidget(counter_);
    footer->addStretch(1);
    cancel_ = new QPushButton(core::localized("Vazgeç"), this);
    cancel_->setObjectName(QStringLiteral("cancelEdit"));
    connect(cancel_, &QPushButton::clicked, this, &MemoryRowEditor::cancelRequested);
    footer->addWidget(cancel_);
    save_ = new ui::kit::PrimaryButton(core::localized("Kaydet"), ui::kit::PrimaryButton::Look::settings, this);
    save_->setObjectName(QStringLiteral("saveEdit"));
    connect(save_, &QAbstractButton::clicked, this, &MemoryRowEditor::saveRequested);
    footer->addWidget(save_);
    column->addLayout(footer);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        followText();
        emit draftChanged(text_->toPlainText());
    });
    followText();
}

void MemoryRowEditor::setBusy(bool busy) {
    busy_ = busy;
    cancel_->setEnabled(!busy);
    save_->setEnabled(!busy);
}

bool MemoryRowEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
            if (!busy_) emit saveRequested();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            if (!busy_) emit cancelRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MemoryRowEditor::followText() {
    const QString text = text_->toPlainText();
    counter_->setText(memoryCounter(text));
    QPalette colours = counter_->palette();
    colours.setColor(QPalette::WindowText, overMemoryLimit(text) ? ui::kit::colour(ui::ColourRole::error)
                                                                 : ui::kit::SettingsTheme::secondary());
    counter_->setPalette(colours);
}

MemoryRowDelegate::MemoryRowDelegate(MemoryListModel& model, QListView& view)
    : QStyledItemDelegate(&view), model_(model), view_(view) {}

int MemoryRowDelegate::headerHeight() const {
    const int lines = QFontMetrics(labelFont()).height() + 3 + QFontMetrics(updatedFont()).height();
    return std::max(kTile, lines);
}

QRect MemoryRowDelegate::actionsRect(const QRect& row) const {
    return QRect(row.right() - kPadding - kActions + 1, row.top() + kSpacing / 2 + kPadding, kActions, kActions);
}

QRect MemoryRowDelegate::textRect(const QRect& row) const {
    const QRect card = row.adjusted(0, kSpacing / 2, 0, -kSpacing / 2);
    const int top = card.top() + kPadding + headerHeight() + 11;
    return QRect(card.left() + kPadding, top, card.width() - 2 * kPadding, card.bottom() - kPadding - top + 1);
}

QSize MemoryRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const server::MokuMemory& memory = model_.at(index.row());
    const int width = std::max(120, view_.viewport()->width() - 2 * kPadding);
    int body = kEditorHeight;
    if (!model_.editing(memory.id)) {
        const QFontMetrics metrics(contentFont());
        body = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, memory.content).height();
    }
    return QSize(view_.viewport()->width(), kSpacing + 2 * kPadding + headerHeight() + 11 + body);
}

void MemoryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const server::MokuMemory& memory = model_.at(index.row());
    const QRect card = option.rect.adjusted(0, kSpacing / 2, 0, -kSpacing / 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    ui::paintPlate(*painter, card, ui::kit::SettingsCard::radius, ui::kit::SettingsTheme::card(),
                   ui::kit::SettingsTheme::stroke(), 1);
    const QRectF tile(card.left() + kPadding, card.top() + kPadding, kTile, kTile);
    painter->fillPath(ui::continuousRoundedRect(tile, 8), ui::kit::withOpacity(ui::kit::ZiboUI::accent(), 0.09));
    ui::drawSymbol(*painter, memoryKindSymbol(memory.kind), tile.adjusted(8.5, 8.5, -8.5, -8.5),
                   ui::kit::ZiboUI::accentText());

    const int left = int(tile.right()) + 10;
    const QFontMetrics label(labelFont());
    painter->setFont(labelFont());
    painter->setPen(ui::kit::SettingsTheme::secondary());
    const QString kind = memory.kindLabel();
    painter->drawText(QPoint(left, card.top() + kPadding + label.ascent()), kind);
    if (memory.pinned) {
        const QFontMetrics badge(badgeFont());
        const QString text = core::localized("Sabit");
        const QRectF plate(left + label.horizontalAdvance(kind) + 7, card.top() + kPadding - 1,
                           7 + 10 + 3 + badge.horizontalAdvance(text) + 7, badge.height() + 4);
        painter->fillPath(ui::capsule(plate), ui::kit::withOpacity(ui::kit::ZiboUI::accent(), 0.08));
        ui::drawSymbol(*painter, QStringLiteral("pin.fill"), QRectF(plate.left() + 7, plate.center().y() - 5, 10, 10),
                       ui::kit::ZiboUI::accentText());
        painter->setFont(badgeFont());
        painter->setPen(ui::kit::ZiboUI::accentText());
        painter->drawText(plate.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
    painter->setFont(updatedFont());
    painter->setPen(ui::kit::SettingsTheme::secondary());
    painter->drawText(QPoint(left, card.top() + kPadding + label.height() + 3 + QFontMetrics(updatedFont()).ascent()),
                      memory.updatedLabel());

    if (!model_.editing(memory.id)) {
        const QRect actions = actionsRect(option.rect);
        ui::drawSymbol(*painter, QStringLiteral("ellipsis"), QRectF(actions).adjusted(8, 8, -8, -8),
                       busy_ ? ui::kit::SettingsTheme::tertiary() : ui::kit::SettingsTheme::secondary());
        painter->setFont(contentFont());
        painter->setPen(ui::kit::SettingsTheme::text());
        painter->drawText(textRect(option.rect), Qt::TextWordWrap, memory.content);
    }
    painter->restore();
}

QWidget* MemoryRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* editor = new MemoryRowEditor(parent);
    const QString id = model_.at(index.row()).id;
    editor->text()->setPlainText(model_.draft(id));
    editor->setBusy(busy_);
    emit editorCreated(id, editor);
    return editor;
}

void MemoryRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    editor->setGeometry(textRect(option.rect));
}

bool MemoryRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease || busy_) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const server::MokuMemory& memory = model_.at(index.row());
    if (model_.editing(memory.id) || !actionsRect(option.rect).contains(mouse->position().toPoint())) return false;
    emit actionsRequested(memory.id, mouse->globalPosition().toPoint());
    return true;
}

}  // namespace tavlo::settings
