#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace tavlo::platform {
class NotificationAuthorization;
}

namespace tavlo::ui::kit {
class SettingsRow;
class StatusPill;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

// Whether tavlo's own notifications reach the user, as last read from the
// desktop; none until the first read has answered. Linux keeps no grant to
// ask for: notifications are shown while a notification service runs, so a
// request only reads again, and a denial sends the user to the desktop's
// notification settings.
class ZiboAlertPermission : public QObject {
    Q_OBJECT
public:
    enum class Status { denied, authorized };
    // The desktop's notification settings, as the desktop settings opener takes them.
    static inline const QString kSettingsLink =
        QStringLiteral("x-apple.systempreferences:com.apple.preference.notifications");

    // `openSystemSettings` opens the link and answers what to tell the user when
    // nothing could open it, empty when something did.
    ZiboAlertPermission(platform::NotificationAuthorization& authorization,
                        std::function<QString(const QString& link)> openSystemSettings, QObject* parent = nullptr);

    std::optional<Status> status() const { return status_; }
    // Why the desktop's settings did not open at the last request; empty otherwise.
    const QString& note() const { return note_; }
    // Both return at once; the answer arrives later.
    void refresh();
    void request();

signals:
    void statusChanged();

private:
    platform::NotificationAuthorization& authorization_;
    std::function<QString(const QString&)> openSystemSettings_;
    std::optional<Status> status_;
    QString note_;
};

// The settings row of that permission, reading it again whenever it is shown
// and whenever tavlo becomes active again.
class ZiboAlertPermissionRow : public QWidget {
    Q_OBJECT
public:
    explicit ZiboAlertPermissionRow(ZiboAlertPermission& permission, QWidget* parent = nullptr);

    ui::kit::SettingsRow* row() const { return row_; }
    // One of these shows, by the status: the progress, the link, the granted label.
    QWidget* progress() const { return progress_; }
    QWidget* openSettings() const { return open_; }
    ui::kit::StatusPill* granted() const { return granted_; }
    // Under the row, while the desktop's settings could not open.
    QLabel* note() const { return note_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();

    ZiboAlertPermission& permission_;
    ui::kit::SettingsRow* row_;
    QWidget* progress_;
    QWidget* open_;
    ui::kit::StatusPill* granted_;
    QLabel* note_;
};

}  // namespace tavlo::settings
