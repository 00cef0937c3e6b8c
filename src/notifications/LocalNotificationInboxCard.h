#pragma once

#include <QWidget>

#include "core/Clock.h"

class QLabel;
class QPushButton;

namespace tavlo::notifications {

class InboxEntryModel;
class InboxEntryView;
class LocalNotificationInbox;
class NotificationContentTest;
class VisibleNotificationCapture;

// Where the user watches content capture work: the driver's status, the last
// capture, the self-test, and the inbox's entries with their actions. Drops
// expired entries when shown and every 30 s while visible.
class LocalNotificationInboxCard : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kExpiryInterval{30};

    LocalNotificationInboxCard(LocalNotificationInbox& inbox, NotificationContentTest& test,
                               VisibleNotificationCapture& capture, core::Clock& clock, core::Scheduler& scheduler,
                               QWidget* parent = nullptr);

    QPushButton* runButton() const { return runButton_; }
    QPushButton* stopButton() const { return stopButton_; }
    InboxEntryView* entryList() const { return entryList_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showCapture();
    void showTest();
    void showEntries();

    LocalNotificationInbox& inbox_;
    NotificationContentTest& test_;
    VisibleNotificationCapture& capture_;
    core::Clock& clock_;
    core::Scheduler& scheduler_;
    core::TimerHandle expiry_;
    QLabel* status_;
    QLabel* listenerStatus_;
    QLabel* lastCapture_;
    QLabel* testStatus_;
    QPushButton* runButton_;
    QPushButton* stopButton_;
    InboxEntryModel* entries_;
    InboxEntryView* entryList_;
};

}  // namespace tavlo::notifications
