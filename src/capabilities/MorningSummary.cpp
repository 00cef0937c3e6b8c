#include "capabilities/MorningSummary.h"

#include <QCoreApplication>

#include "capabilities/AgendaPolicy.h"
#include "capabilities/AgendaSource.h"
#include "capabilities/AppNotificationNotices.h"
#include "capabilities/MorningSchedule.h"
#include "capabilities/MorningSummaryPreferences.h"
#include "capabilities/WakeCapability.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/SleepAndLock.h"

namespace tavlo::capabilities {

namespace {

constexpr std::chrono::seconds checkInterval{5};
// The monotonic timer does not follow a step of the wall clock; the longest
// wait bounds how late such a step can make the summary.
constexpr std::chrono::hours longestSleep{1};
constexpr qint64 longestWaitSeconds = 20;
constexpr int entryLines = 6;
constexpr int notificationLinesShown = 5;

}  // namespace

MorningSummary::MorningSummary(core::Preferences& preferences, std::function<bool()> onboardingComplete,
                               Sources sources, Publisher publish, core::Clock& clock, core::Scheduler& scheduler,
                               QTimeZone zone, QLocale locale, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      onboardingComplete_(std::move(onboardingComplete)),
      sources_(sources),
      publish_(std::move(publish)),
      clock_(clock),
      scheduler_(scheduler),
      zone_(std::move(zone)),
      locale_(std::move(locale)) {}

MorningSummary::Publisher& MorningSummary::voiceHub() {
    static Publisher publisher;
    return publisher;
}

MorningSummary& MorningSummary::shared() {
    static auto* instance = new MorningSummary(
        core::Preferences::shared(), [] { return onboarding::MokuOnboardingGate::shared().isComplete(); },
        Sources{sharedCalendar(), sharedReminders(), AppNotificationNotices::shared()},
        [](const QString& text, const QString& id) {
            if (!voiceHub()) {
                qCWarning(lcApp) << "Morning summary" << id << "composed with no conversation hub to show it";
                return;
            }
            voiceHub()(text, id);
        },
        core::processClock(), core::processScheduler(), QTimeZone::systemTimeZone(), QLocale::system(),
        QCoreApplication::instance());
    return *instance;
}

bool MorningSummary::isDue(const QDateTime& now) const {
    if (!morning::enabled.read(preferences_)) return false;
    const int minute = static_cast<int>(morning::minute.read(preferences_));
    return MorningSchedule::due(now, minute, morning::lastDay.stored(preferences_), zone_);
}

void MorningSummary::start(platform::SleepAndLock* sleep) {
    if (started_) return;
    started_ = true;
    WakeCapability::suppressSummary() = [this] { return isDue(clock_.now()); };
    // The switch, the time, the delivered day and the finished setup are all
    // preferences; a change to any of them moves the next check.
    connect(&preferences_, &core::Preferences::changed, this, [this] {
        if (!preparing_) scheduleNextCheck();
    });
    if (sleep) connect(sleep, &platform::SleepAndLock::didWake, this, &MorningSummary::check);
    check();
}

void MorningSummary::check() {
    tick(clock_.now());
    scheduleNextCheck();
}

void MorningSummary::scheduleNextCheck() {
    timer_.cancel();
    if (preparing_) {
        timer_ = scheduler_.singleShot(checkInterval, this, [this] { check(); });
        return;
    }
    if (!morning::enabled.read(preferences_) || !onboardingComplete_()) return;
    const QDateTime now = clock_.now();
    const std::optional<QDateTime> next =
        MorningSchedule::nextDue(now, morning::minute.read(preferences_), morning::lastDay.stored(preferences_), zone_);
    if (!next) return;
    const std::chrono::milliseconds untilDue{now.msecsTo(*next)};
    const auto delay = std::clamp<std::chrono::milliseconds>(untilDue, checkInterval, longestSleep);
    timer_ = scheduler_.singleShot(delay, this, [this] { check(); });
}

void MorningSummary::tick(const QDateTime& now) {
    if (!onboardingComplete_() || !isDue(now)) {
        preparing_ = false;
        return;
    }
    if (!preparing_) {
        preparing_ = true;
        startedAt_ = now;
        sources_.calendar.refresh(clock_.now());
        sources_.reminders.refresh(clock_.now());
        return;
    }
    const bool loading = sources_.calendar.state().loading || sources_.reminders.state().loading;
    if (loading && startedAt_->secsTo(now) < longestWaitSeconds) return;

    text_ = compose(now);
    emit textChanged();
    setUnread(true);
    const QString day = MorningSchedule::day(now, zone_);
    morning::lastDay.write(preferences_, day);
    publish_(text_, QStringLiteral("morning-") + day);
    preparing_ = false;
}

QString MorningSummary::compose(const QDateTime& now) const {
    QStringList lines{core::localized("Günaydın! Bugün %1.")
                          .arg(locale_.toString(now.toTimeZone(zone_).date(), QStringLiteral("d MMM yyyy")))};
    for (const AgendaSource* source : {&sources_.calendar, &sources_.reminders}) lines << agendaLines(*source, now);
    if (morning::notifications.read(preferences_)) lines << notificationLines();
    return lines.join(QLatin1Char('\n'));
}

QStringList MorningSummary::agendaLines(const AgendaSource& source, const QDateTime& now) const {
    const AgendaState agenda = source.state();
    if (!morning::includes(agenda.kind).read(preferences_)) return {};
    const QString title = capabilities::title(agenda.kind);
    if (!agenda.available() || !agenda.loaded || agenda.loading || agenda.error) {
        return {core::localized("%1: güncel bilgi alınamadı; izin ve yetenek ayarını kontrol et.").arg(title)};
    }
    const QList<AgendaEntry> today = AgendaPolicy::entries(agenda.items, agenda.kind, now, zone_);
    if (today.isEmpty()) return {core::localized("%1: bugün kayıt yok.").arg(title)};
    QStringList lines{core::localized("%1: %2 kayıt.").arg(title, QString::number(today.size()))};
    for (qsizetype i = 0; i < std::min<qsizetype>(today.size(), entryLines); ++i) {
        const AgendaEntry& entry = today[i];
        const QString when = entry.allDay
                                 ? core::localized("Gün boyu")
                                 : locale_.toString(entry.start.toTimeZone(zone_).time(), QLocale::ShortFormat);
        lines << QStringLiteral("• ") + when + QStringLiteral(" — ") + entry.title;
    }
    return lines;
}

QStringList MorningSummary::notificationLines() const {
    QStringList lines;
    for (const CapabilityNotice& notice : sources_.appNotifications.notices(clock_.now())) {
        if (!notice.countsAsNotification) continue;
        if (lines.size() == notificationLinesShown) break;
        lines << notice.title + QStringLiteral(": ") + notice.detail;
    }
    if (lines.isEmpty()) lines << core::localized("Takip edilen uygulamalarda alınmış yeni bildirim bilgisi yok.");
    return lines;
}

std::optional<MorningSummaryRow> MorningSummary::row() const {
    if (!unread_) return std::nullopt;
    return MorningSummaryRow{QStringLiteral("morning-summary"),
                             core::localized("Sabah özetin hazır"),
                             core::localized("Bugünkü planını görmek için aç."),
                             1,
                             text_,
                             75};
}

void MorningSummary::markRead() {
    setUnread(false);
}

void MorningSummary::reset() {
    setUnread(false);
    if (!text_.isEmpty()) {
        text_.clear();
        emit textChanged();
    }
    preparing_ = false;
}

void MorningSummary::setUnread(bool unread) {
    if (unread_ == unread) return;
    unread_ = unread;
    emit unreadChanged(unread);
}

}  // namespace tavlo::capabilities
