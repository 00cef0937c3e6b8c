#include "ui/kit/SettingsToggle.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/kit/KitAccessibility.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSwitch.h"

namespace tavlo::ui::kit {

SettingsToggle::SettingsToggle(const QString& title, const QString& detail, bool on, const QString& symbol,
                               QWidget* parent)
    : QWidget(parent), title_(title), detail_(detail), switch_(new SettingsSwitch) {
    installKitAccessibility();
    switch_->setChecked(on);
    row_ = new SettingsRow(symbol, title, detail, switch_, this);
    // The row's texts and tile pass clicks up, so the whole rectangle is one target.
    for (QWidget* child : row_->findChildren<QWidget*>())
        if (child != switch_) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The switch's own click has already flipped it; announce that.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool checked) { emit toggled(checked); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row_);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    setAccessibleDescription(detail);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

bool SettingsToggle::isOn() const {
    return switch_->isChecked();
}

void SettingsToggle::setOn(bool on) {
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(on);
}

void SettingsToggle::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void SettingsToggle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) flip();
}

void SettingsToggle::flip() {
    setOn(!isOn());
    emit toggled(isOn());
}

}  // namespace tavlo::ui::kit
