#include "ui/kit/SettingsToggle.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/kit/KitAccessibility.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSwitch.h"

namespace tavlo::ui::kit {

SettingsToggle::SettingsToggle(const QString& title, const QString& detail, bool on, const QString& symbol,
                               QWidget* parent)
    : QWidget(parent), title_(title), detail_(detail), switch_(new SettingsSwitch) {
    installKitAccessibility();
    switch_->setOn(on);
    // The focus given to the switch lands here, on the element assistive technology knows by the row's title.
    switch_->setFocusProxy(this);
    setFocusPolicy(Qt::StrongFocus);
    row_ = new SettingsRow(symbol, title, detail, switch_, this);
    // The row's texts, tile and switch pass clicks up, so the whole rectangle is one target.
    for (QWidget* child : row_->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A press sent to the switch itself, by key or by a program, is the user's flip too.
    connect(switch_, &QAbstractButton::clicked, this, &SettingsToggle::flip);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row_);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    setAccessibleDescription(detail);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

bool SettingsToggle::isOn() const {
    return switch_->isOn();
}

void SettingsToggle::setOn(bool on) {
    if (on == isOn()) return;
    switch_->setOn(on);
    // A change by another way (a preference changed elsewhere) is heard as the user's own is.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void SettingsToggle::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void SettingsToggle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) flip();
}

void SettingsToggle::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) {
        // A held key flips once.
        if (!event->isAutoRepeat()) flip();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The switch draws the ring of the focus it hands over.
void SettingsToggle::focusInEvent(QFocusEvent* event) {
    switch_->update();
    QWidget::focusInEvent(event);
}

void SettingsToggle::focusOutEvent(QFocusEvent* event) {
    switch_->update();
    QWidget::focusOutEvent(event);
}

void SettingsToggle::flip() {
    setOn(!isOn());
    emit toggled(isOn());
}

}  // namespace tavlo::ui::kit
