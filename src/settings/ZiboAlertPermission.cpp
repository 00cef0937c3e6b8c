#include "settings/ZiboAlertPermission.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "platform/NotificationAuthorization.h"
#include "settings/PageFrame.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/StatusPill.h"

namespace tavlo::settings {

ZiboAlertPermission::ZiboAlertPermission(platform::NotificationAuthorization& authorization,
                                         std::function<QString(const QString&)> openSystemSettings, QObject* parent)
    : QObject(parent), authorization_(authorization), openSystemSettings_(std::move(openSystemSettings)) {}

void ZiboAlertPermission::refresh() {
    QPointer<ZiboAlertPermission> self(this);
    authorization_.read([self](bool authorized) {
        if (!self) return;
        const Status status = authorized ? Status::authorized : Status::denied;
        if (self->status_ == status) return;
        self->status_ = status;
        emit self->statusChanged();
    });
}

void ZiboAlertPermission::request() {
    if (status_ == Status::denied) {
        note_ = openSystemSettings_(kSettingsLink);
        emit statusChanged();
        return;
    }
    refresh();
}

ZiboAlertPermissionRow::ZiboAlertPermissionRow(ZiboAlertPermission& permission, QWidget* parent)
    : QWidget(parent), permission_(permission) {
    auto* accessory = new QWidget;
    auto* stack = new QHBoxLayout(accessory);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* progress = new QProgressBar(accessory);
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(40, 6);
    progress_ = progress;
    progress_->setObjectName(QStringLiteral("alertProgress"));
    stack->addWidget(progress_);
    open_ = linkButton(
        core::localized("Masaüstü ayarlarında aç"), 11, [this] { permission_.request(); }, accessory);
    open_->setObjectName(QStringLiteral("openNotificationSettings"));
    stack->addWidget(open_);
    granted_ = new ui::kit::StatusPill(false, accessory);
    granted_->setObjectName(QStringLiteral("alertGranted"));
    granted_->setState(core::localized("İzin verildi"), QStringLiteral("checkmark.circle.fill"),
                       ui::kit::tones::granted);
    stack->addWidget(granted_);

    row_ = new ui::kit::SettingsRow(
        QStringLiteral("bell.badge.fill"), core::localized("Zibo’dan bildirimler"),
        core::localized("Zibo’nun sana masaüstü bildirimi gönderebilmesi için gereken izin."), accessory, this);
    note_ = ui::kit::wrappingLabel(QString(), ui::font(11), ui::ColourRole::secondaryText, this);
    note_->setObjectName(QStringLiteral("alertSettingsNote"));
    note_->setContentsMargins(14, 0, 14, 10);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row_);
    column->addWidget(note_);
    setObjectName(QStringLiteral("alertPermission"));

    connect(&permission_, &ZiboAlertPermission::statusChanged, this, &ZiboAlertPermissionRow::follow);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible()) permission_.refresh();
    });
    follow();
}

void ZiboAlertPermissionRow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) permission_.refresh();
}

void ZiboAlertPermissionRow::follow() {
    const auto status = permission_.status();
    using Status = ZiboAlertPermission::Status;
    row_->tile()->setTint(
        ui::kit::colour(status == Status::authorized ? ui::ColourRole::green : ui::ColourRole::orange));
    progress_->setVisible(!status);
    open_->setVisible(status == Status::denied);
    granted_->setVisible(status == Status::authorized);
    note_->setText(permission_.note());
    note_->setVisible(status == Status::denied && !permission_.note().isEmpty());
}

}  // namespace tavlo::settings
