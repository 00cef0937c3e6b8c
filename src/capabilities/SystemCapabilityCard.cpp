#include "capabilities/SystemCapabilityCard.h"
#include "ui/Labels.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tavlo::capabilities {

namespace {

constexpr int padding = 14;
constexpr int spacing = 10;
constexpr qreal cornerRadius = 12;
constexpr qreal backgroundOpacity = 0.04;
constexpr int iconSize = 16;

}  // namespace

QString capabilityIconName(CapabilityKind kind) {
    switch (kind) {
        case CapabilityKind::calendar:
            return QStringLiteral("x-office-calendar-symbolic");
        case CapabilityKind::reminders:
            return QStringLiteral("checkbox-checked-symbolic");
        case CapabilityKind::battery:
            return QStringLiteral("battery-low-symbolic");
        case CapabilityKind::network:
            return QStringLiteral("network-wireless-symbolic");
        case CapabilityKind::wake:
            return QStringLiteral("weather-clear-symbolic");
        case CapabilityKind::appNotifications:
            return QStringLiteral("preferences-system-notifications-symbolic");
    }
    Q_UNREACHABLE();
    return {};
}

SystemCapabilityCard::SystemCapabilityCard(CapabilityKind kind, const QString& description, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(this);
    const QPixmap symbol = QIcon::fromTheme(capabilityIconName(kind)).pixmap(iconSize, iconSize);
    icon->setPixmap(symbol);
    // A theme without the symbol leaves no gap before the title.
    icon->setVisible(!symbol.isNull());
    auto* title = new QLabel(capabilities::title(kind), this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    toggle_ = new QCheckBox(this);
    toggle_->setAccessibleName(capabilities::title(kind));
    header->addWidget(icon);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(toggle_);
    column->addLayout(header);

    column->addWidget(ui::secondaryLabel(description, this));
    status_ = ui::secondaryLabel(QString(), this);
    QFont caption = status_->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    status_->setFont(caption);
    status_->setVisible(false);
    column->addWidget(status_);

    // A screen reader's Toggle changes the box without a click: the change itself is the user's.
    connect(toggle_, &QCheckBox::toggled, this, [this](bool on) {
        status_->setVisible(on);
        emit switched(on);
    });
}

bool SystemCapabilityCard::isOn() const {
    return toggle_->isChecked();
}

void SystemCapabilityCard::setOn(bool on) {
    // The stored switch shown again is no flip of the user's.
    const QSignalBlocker quiet(toggle_);
    toggle_->setChecked(on);
    status_->setVisible(on);
}

void SystemCapabilityCard::setStatus(const QString& status) {
    status_->setText(status);
}

void paintCardBackground(QWidget& card) {
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = card.palette().color(QPalette::WindowText);
    fill.setAlphaF(backgroundOpacity);
    QPainterPath path;
    path.addRoundedRect(QRectF(card.rect()), cornerRadius, cornerRadius);
    painter.fillPath(path, fill);
}

void SystemCapabilityCard::paintEvent(QPaintEvent*) {
    paintCardBackground(*this);
}

}  // namespace tavlo::capabilities
