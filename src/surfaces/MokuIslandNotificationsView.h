#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>

#include "notifications/AppNoticeSource.h"
#include "notifications/MokuNotificationRow.h"
#include "platform/ApplicationFolders.h"
#include "surfaces/NoticeRules.h"
#include "surfaces/SurfaceEnvironment.h"

class QLabel;
class QListView;
class QStackedLayout;
class QVBoxLayout;

namespace tavlo::notifications {
class LocalNotificationInbox;
class NotificationHistorySource;
}  // namespace tavlo::notifications
namespace tavlo::platform {
class Workspace;
}
namespace tavlo::ui {
class AfterPressReleased;
}

namespace tavlo::surfaces {

class NoticeListModel;
class NoticeListView;
class FrameTicker;

struct NotificationsServices {
    SurfaceEnvironment environment;
    notifications::LocalNotificationInbox& inbox;
    // The conversation hub's notification messages.
    notifications::NotificationHistorySource& history;
    std::function<QList<notifications::AppNoticeSource>()> sources;
    // The capability notices of this moment.
    std::function<QList<capabilities::CapabilityNotice>()> notices;
    // The task timer's row once its deadline has passed, and the way to clear it.
    std::function<QList<notifications::MokuNotificationRow>(const QDateTime&)> timerRows;
    std::function<void()> clearTimer;
    // Application icons by their desktop entries' `Icon=`.
    platform::Workspace& workspace;
    platform::ApplicationFolders folders;
    // Launches or raises the application of a desktop entry; never a file opener.
    std::function<void(const QUrl&)> openApplication;
};

// The notifications surface. The compact layout (the vude's popover) is one
// lazily painted list of captured notices and the hub's history, newest
// first, under the journal's save error while it cannot be saved; a tap, or
// Return or Space on the notice the keyboard is on, marks a captured notice
// viewed and brings up its application.
// The other layout shows "Şimdi", the rows that count as notifications now
// (refreshed every 2 s while shown), beside "Geçmiş", the newest 40
// history messages. It owns no data and redraws as the inbox or the hub
// publishes, once no mouse button is held.
class MokuIslandNotificationsView : public QWidget {
    Q_OBJECT
public:
    MokuIslandNotificationsView(NotificationsServices services, bool compact, QWidget* parent = nullptr);

    bool compact() const { return compact_; }
    // What the compact list shows, in order.
    const QList<notices::UnifiedNotice>& unified() const;
    QListView* list() const;
    // The compact layout's line saying the history cannot be saved; hidden while it can.
    QLabel* saveError() const { return saveError_; }
    // The legacy layout's current rows, as last drawn.
    const QList<notifications::MokuNotificationRow>& currentRows() const { return currentRows_; }
    bool ticking() const;
    // What a tap on the compact list's notice does.
    void activate(const notices::UnifiedNotice& notice);
    // What a tap on a row of "Şimdi" does.
    void activate(const notifications::MokuNotificationRow& row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void refreshCurrent();
    void refreshHistory();
    QWidget* makeCompact();
    QWidget* makeLegacy();
    // An "Şimdi" or "Geçmiş" card; `rows` gets the column its rows go into.
    QWidget* legacyCard(const QString& title, QVBoxLayout*& rows);

    NotificationsServices services_;
    bool compact_;
    NoticeListModel* model_ = nullptr;
    NoticeListView* list_ = nullptr;
    QLabel* saveError_ = nullptr;
    QStackedLayout* compactStack_ = nullptr;
    QVBoxLayout* currentColumn_ = nullptr;
    QVBoxLayout* historyColumn_ = nullptr;
    QList<notifications::MokuNotificationRow> currentRows_;
    FrameTicker* ticker_ = nullptr;
    // The lists are made anew on every change of the inbox or the journal, but never while a mouse button is held:
    // the list's model replaced under a held press drops the press, and the notice pressed is not opened. The first
    // press into the vude's popover activates tavlo, whose calendar refreshes, and the monitor journals its notice
    // within half a second.
    ui::AfterPressReleased* refreshes_ = nullptr;
    ui::AfterPressReleased* currentRefreshes_ = nullptr;
};

}  // namespace tavlo::surfaces
