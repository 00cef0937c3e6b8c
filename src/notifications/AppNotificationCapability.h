#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "capabilities/AppNotificationNotices.h"
#include "capabilities/CapabilityEvent.h"
#include "core/Clock.h"
#include "core/PreferenceKey.h"
#include "notifications/AppNoticeSource.h"
#include "notifications/NotificationSourceNames.h"
#include "notifications/VudeBadge.h"
#include "platform/ApplicationFolders.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::notifications {

class AppBadgeBackend;

// What the badge capability works with.
struct AppCapabilityEnvironment {
    core::Preferences& preferences;
    // Read on a background thread.
    AppBadgeBackend& backend;
    // Where the sources' desktop entries are looked up.
    platform::ApplicationFolders folders;
    // Lets the content capture follow a changed selection.
    std::function<void()> synchronizeCapture;
    // The desktop entry the user picks for a source; none when cancelled.
    std::function<std::optional<QString>()> pickApplication;
    core::Scheduler& scheduler;
    core::Clock& clock;
};

// The launcher badges of the applications the user follows, as capability
// notices, and the list of notification sources with the user's selection.
// Polls every 5 s while a source is on. Main thread only.
class AppNotificationCapability : public QObject, public capabilities::AppNotificationNotices {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kPollInterval{5};
    // The sources as the JSON list `AppNoticeSource::encodeList` writes; none stored reads as the built-in list.
    static inline const core::PreferenceKey<QByteArray> sourcesPreference{QStringLiteral("appCapabilities.sources"),
                                                                          {}};

    // `observing` runs the poll and the activation refresh and keeps the
    // content capture in step on each switch.
    AppNotificationCapability(AppCapabilityEnvironment environment, bool observing);
    ~AppNotificationCapability() override;

    // Over the session bus's launcher badges, the XDG applications folders and the shared preferences.
    static AppNotificationCapability& shared();

    const QList<AppNoticeSource>& sources() const { return sources_; }
    const QSet<QString>& enabled() const { return enabled_; }
    const QMap<QString, VudeBadge>& readings() const { return readings_; }
    const QMap<QString, capabilities::CapabilityEvent>& events() const { return events_; }
    bool trusted() const { return trusted_; }
    const QSet<QString>& waitingForAccess() const { return waitingForAccess_; }
    bool loading() const { return loading_; }

    // Source id to name, kept current with `sources`; callable from any thread.
    NotificationSourceNames sourceNames() const;
    std::optional<QUrl> url(const AppNoticeSource& source) const { return source.url(env_.folders); }

    void refresh();
    void setEnabled(const QString& id, bool on);
    void replaceSelection(const QSet<QString>& ids);
    // For the source `id`, or a new source when none.
    void chooseApplication(const std::optional<QString>& id);
    // The same with the desktop entry already chosen.
    void adoptApplication(const std::optional<QString>& id, const QString& desktopEntryPath);
    void remove(const QString& id);

    QList<capabilities::CapabilityNotice> notices(const QDateTime& now) const override;

signals:
    void changed();

private:
    void configure();
    void accept(const QMap<QString, VudeBadge>& readings, const QDateTime& date);
    void saveSources();
    void storeEnabled();
    void publishNames();

    struct NameTable;

    AppCapabilityEnvironment env_;
    bool observing_;
    QList<AppNoticeSource> sources_;
    QSet<QString> enabled_;
    QMap<QString, VudeBadge> readings_;
    QMap<QString, capabilities::CapabilityEvent> events_;
    bool trusted_ = false;
    QSet<QString> waitingForAccess_;
    core::TimerHandle timer_;
    int generation_ = 0;
    bool loading_ = false;
    QMap<QString, QUrl> resolvedURLs_;
    std::shared_ptr<NameTable> names_;
};

}  // namespace tavlo::notifications
