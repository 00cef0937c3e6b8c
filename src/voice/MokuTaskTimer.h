#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <optional>

#include "core/PreferenceKey.h"
#include "notifications/MokuNotificationRow.h"

namespace tavlo::voice {

// The one task timer. Its only state is the deadline under "mokuVoiceTimer",
// so a timer survives a restart; nothing fires at the deadline: the parts that
// show it notice the end when they next look. Main thread only.
class MokuTaskTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxMinutes = 180;
    // The deadline in seconds since the epoch.
    static inline const core::PreferenceKey<double> deadlinePreference{QStringLiteral("mokuVoiceTimer"), 0};

    explicit MokuTaskTimer(core::Preferences& preferences, QObject* parent = nullptr);
    static MokuTaskTimer& shared();

    // The stored deadline, passed or not; nothing when absent or not above 0.
    std::optional<QDateTime> deadline() const;
    // Only from idle, for 1 … 180 minutes: a finished timer is cleared first.
    bool start(int minutes, const QDateTime& now);
    // True when a timer was stored; observers hear of it either way.
    bool clear();
    // The "voice-timer" row once the deadline is at or before `now`.
    QList<notifications::MokuNotificationRow> rows(const QDateTime& now) const;

signals:
    // Sent before every start and clear.
    void aboutToChange();

private:
    core::Preferences& preferences_;
};

}  // namespace tavlo::voice
