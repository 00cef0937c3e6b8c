#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <optional>

namespace tavlo::platform {
class NotificationAuthorization;
}

namespace tavlo::settings {

namespace kit {
class SettingsRow;
class StatusPill;
}  // namespace kit

// Whether tavlo's own notifications reach the user, as last read from the
// desktop; none until the first read has answered. Linux keeps no grant to
// ask for: notifications are shown while a notification service runs, so a
// request only reads again, and a denial sends the user to the desktop's
// notification settings.
class ZiboAlertPermission : public QObject {
    Q_OBJECT
public:
    enum class Status { denied, authorized };

    ZiboAlertPermission(platform::NotificationAuthorization& authorization,
                        std::function<void(const QString& link)> openSystemSettings, QObject* parent = nullptr);

    std::optional<Status> status() const { return status_; }
    // Both return at once; the answer arrives later.
    void refresh();
    void request();

signals:
    void statusChanged();

private:
    platform::NotificationAuthorization& authorization_;
    std::function<void(const QString&)> openSystemSettings_;
    std::optional<Status> status_;
};

// The settings row of that permission, reading it again whenever it is shown
// and whenever tavlo becomes active again.
class ZiboAlertPermissionRow : public QWidget {
    Q_OBJECT
public:
    explicit ZiboAlertPermissionRow(ZiboAlertPermission& permission, QWidget* parent = nullptr);

    kit::SettingsRow* row() const { return row_; }
    // One of these shows, by the status: the progress, the link, the granted label.
    QWidget* progress() const { return progress_; }
    QWidget* openSettings() const { return open_; }
    kit::StatusPill* granted() const { return granted_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();

    ZiboAlertPermission& permission_;
    kit::SettingsRow* row_;
    QWidget* progress_;
    QWidget* open_;
    kit::StatusPill* granted_;
};

}  // namespace tavlo::settings
