#include "ui/kit/ZiboSelectField.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/KitAccessibility.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/WindowOutline.h"

namespace tavlo::ui::kit {
namespace {

constexpr int kSelectPadding = 12;
constexpr int kSelectMinimumLine = 20;
constexpr int kSelectSpacing = 6;
constexpr double kSelectRadius = 12;
constexpr double kSelectCaption = 10;
constexpr double kSelectPopupRadius = 12;

}  // namespace

ZiboSelectField::ZiboSelectField(const QString& title, QString selection, QList<SelectOption> options,
                                 std::optional<QString> displayTitle, bool compact, QWidget* parent)
    : QAbstractButton(parent),
      title_(title),
      selection_(std::move(selection)),
      options_(std::move(options)),
      displayTitle_(std::move(displayTitle)),
      compact_(compact) {
    installKitAccessibility();
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &ZiboSelectField::toggleExpanded);
}

void ZiboSelectField::setSelection(const QString& value) {
    if (selection_ == value) return;
    selection_ = value;
    updateGeometry();
    update();
    // Heard where it changed, as the choice a screen reader reads.
    QAccessibleValueChangeEvent event(this, accessibleValue());
    QAccessible::updateAccessibility(&event);
}

void ZiboSelectField::setOptions(QList<SelectOption> options) {
    options_ = std::move(options);
    update();
}

QString ZiboSelectField::accessibleValue() const {
    for (const SelectOption& option : options_)
        if (option.value == selection_) return option.label;
    return {};
}

QString ZiboSelectField::shownText() const {
    if (displayTitle_) return *displayTitle_;
    for (const SelectOption& option : options_)
        if (option.value == selection_) return option.label;
    return title_;
}

bool ZiboSelectField::expanded() const {
    return popup_ && popup_->isVisible();
}

QSize ZiboSelectField::sizeHint() const {
    const int vertical = compact_ ? 6 : 11;
    const int line = std::max(kSelectMinimumLine, fontMetrics().height());
    const int chevron = int(ui::symbolSide(kSelectCaption));
    return {fontMetrics().horizontalAdvance(shownText()) + 8 + chevron + 2 * kSelectPadding, line + 2 * vertical};
}

QSize ZiboSelectField::minimumSizeHint() const {
    return {2 * kSelectPadding + 40, sizeHint().height()};
}

void ZiboSelectField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ui::paintPlate(painter, rect(), kSelectRadius, withOpacity(ZiboUI::accent(), 0.045),
                   withOpacity(SettingsTheme::text(), 0.1), 1);
    if (hasFocus()) ui::paintFocusRing(painter, rect(), kSelectRadius, ZiboUI::accentText());
    const QRectF inner = QRectF(rect()).adjusted(kSelectPadding, 0, -kSelectPadding, 0);
    const double chevron = ui::symbolSide(kSelectCaption);
    ui::drawSymbol(painter, QStringLiteral("chevron.down"),
                   QRectF(inner.right() - chevron, inner.center().y() - chevron / 2, chevron, chevron),
                   ZiboUI::accentText());
    painter.setPen(SettingsTheme::text());
    painter.setFont(font());
    const QRectF textBox = inner.adjusted(0, 0, -(chevron + 8), 0);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(shownText(), Qt::ElideRight, int(textBox.width())));
}

void ZiboSelectField::toggleExpanded() {
    if (expanded()) {
        popup_->close();
        return;
    }
    popup_ = new SelectPopup(options_, selection_, this);
    // The list opens as wide as its field at least, as a drop-down list does.
    popup_->setMinimumWidth(width());
    connect(popup_, &SelectPopup::picked, this, &ZiboSelectField::pick);
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height() + 4)));
    popup_->show();
    popup_->focusChosen();
}

void ZiboSelectField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && !expanded()) {
        toggleExpanded();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ZiboSelectField::pick(const QString& value) {
    setSelection(value);
    if (popup_) popup_->close();
    emit chosen(value);
}

SelectPopup::SelectPopup(const QList<SelectOption>& options, const QString& selection, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("selectPopup"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    for (const SelectOption& option : options) {
        auto* row = new SelectOptionRow(option, option.value == selection, this);
        const QString value = option.value;
        connect(row, &QAbstractButton::clicked, this, [this, value] { emit picked(value); });
        column->addWidget(row);
        rows_.append(row);
    }
    if (options.isEmpty()) setMinimumSize(16, 16);
    if (platform::CompositingWatch* compositing = installedCompositingWatch())
        shape_ = new WindowOutline(this, *compositing,
                                   [this] { return ui::continuousRoundedRect(QRectF(rect()), kSelectPopupRadius); });
}

bool SelectPopup::cutToShape() const {
    return shape_ && shape_->opaque();
}

void SelectPopup::focusChosen() {
    if (rows_.isEmpty()) return;
    QAbstractButton* chosen = rows_.first();
    for (QAbstractButton* row : rows_)
        if (static_cast<SelectOptionRow*>(row)->chosen()) {
            chosen = row;
            break;
        }
    chosen->setFocus(Qt::PopupFocusReason);
}

void SelectPopup::keyPressEvent(QKeyEvent* event) {
    const qsizetype at = rows_.indexOf(qobject_cast<QAbstractButton*>(focusWidget()));
    switch (event->key()) {
        case Qt::Key_Escape:
            close();
            return;
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Home:
        case Qt::Key_End: {
            if (rows_.isEmpty()) return;
            qsizetype next = 0;
            if (event->key() == Qt::Key_End)
                next = rows_.size() - 1;
            else if (event->key() == Qt::Key_Down)
                next = at < 0 ? 0 : std::min(at + 1, rows_.size() - 1);
            else if (event->key() == Qt::Key_Up)
                next = at < 0 ? 0 : std::max<qsizetype>(at - 1, 0);
            rows_[next]->setFocus(Qt::OtherFocusReason);
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (at >= 0) rows_[at]->click();
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

SelectOptionRow::SelectOptionRow(const SelectOption& option, bool chosen, QWidget* parent)
    : QAbstractButton(parent), chosen_(chosen) {
    installKitAccessibility();
    setText(option.label);
    setObjectName(option.value);
    setAccessibleName(option.label);
    setProperty("checkMark", chosen);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize SelectOptionRow::sizeHint() const {
    const int width = fontMetrics().horizontalAdvance(text()) + kSelectSpacing + checkSide() + 20;
    return {std::max(180, width), fontMetrics().height() + 20};
}

void SelectOptionRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) painter.fillPath(ui::continuousRoundedRect(rect(), 8), SettingsTheme::card());
    if (hasFocus()) ui::paintFocusRing(painter, rect(), 8, ZiboUI::accentText());
    const QRectF inner = QRectF(rect()).adjusted(10, 10, -10, -10);
    painter.setPen(SettingsTheme::text());
    painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, text());
    if (chosen_) {
        const int side = checkSide();
        ui::drawSymbol(painter, QStringLiteral("checkmark"),
                       QRectF(inner.right() - side, inner.center().y() - side / 2.0, side, side),
                       SettingsTheme::text());
    }
}

void SelectOptionRow::enterEvent(QEnterEvent*) {
    update();
}

void SelectOptionRow::leaveEvent(QEvent*) {
    update();
}

int SelectOptionRow::checkSide() const {
    return int(ui::symbolSide(fontInfo().pixelSize()));
}

void SelectPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (cutToShape()) painter.fillRect(rect(), SettingsTheme::base());
    ui::paintPlate(painter, rect(), kSelectPopupRadius, SettingsTheme::base(), SettingsTheme::stroke(), 1);
}

}  // namespace tavlo::ui::kit
