// The island's services of this process, on the Linux backends.
#include "capabilities/AgendaSource.h"
#include "capabilities/LiveNotices.h"
#include "core/ProcessTime.h"
#include "island/FollowedBattery.h"
#include "island/MokuClipboardHistory.h"
#include "island/MokuNowPlaying.h"
#include "island/SystemIslandReadings.h"
#include "notifications/LocalNotificationInbox.h"
#include "platform/linux/MprisMediaPlayers.h"
#include "platform/linux/QtClipboard.h"
#include "platform/linux/SysfsPowerSupply.h"

namespace tavlo::island {

MokuNowPlaying& MokuNowPlaying::shared() {
    static auto* nowPlaying = new MokuNowPlaying(platform::MprisMediaPlayers::shared(), core::processScheduler());
    return *nowPlaying;
}

MokuClipboardHistory& MokuClipboardHistory::shared() {
    static platform::QtClipboard clipboard;
    static MokuClipboardHistory history(clipboard, core::processClock(), core::processScheduler());
    return history;
}

SystemIslandReadings& SystemIslandReadings::shared() {
    static FollowedBattery battery(platform::SysfsPowerSupply::shared(), core::processScheduler());
    static SystemIslandReadings readings([] { return battery.snapshot(); }, capabilities::sharedCalendar(),
                                         [] { return notifications::LocalNotificationInbox::shared().entries(); },
                                         [] { return capabilities::LiveNotices::shared().notices(); });
    return readings;
}

}  // namespace tavlo::island
