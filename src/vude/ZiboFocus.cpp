#include "vude/ZiboFocus.h"

#include <QCoreApplication>
#include <cmath>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "vude/FocusDailyTotals.h"
#include "vude/FocusEffects.h"
#include "vude/VudeVisibility.h"
#include "vude/ZiboDoNotDisturb.h"
#include "vude/ZiboFocusPreferences.h"

namespace tavlo::vude {
namespace {

namespace stored = ZiboFocusPreferences;

constexpr int kLongestMinutes = 240;
// A start writes at most 240 minutes; a few minutes more allow for a clock set back since.
constexpr qint64 kFurthestRestoredEndSeconds = 245 * 60;
constexpr qint64 kLongestStoredSeconds = kLongestMinutes * 60;

double secondsSince1970(const QDateTime& instant) {
    return instant.toMSecsSinceEpoch() / 1000.0;
}

// Whether the stored session turned the desktop's Do Not Disturb on; a record from before that was kept follows the
// switch, as its start did.
bool recordAppliedDoNotDisturb(const core::Preferences& preferences) {
    return stored::doNotDisturbApplied.stored(preferences).value_or(stored::doNotDisturb.read(preferences));
}

}  // namespace

ZiboFocus::ZiboFocus(FocusEnvironment environment, QObject* parent) : QObject(parent), env_(environment) {
    restore();
}

void ZiboFocus::restore() {
    const QDateTime now = env_.clock.now();
    const std::optional<double> end = stored::end.stored(env_.preferences);
    const qint64 total = stored::total.read(env_.preferences);
    const double ahead = end ? *end - secondsSince1970(now) : 0;
    // Only a start writes these keys: an end further ahead than a start can set,
    // or a length it cannot write, is damage and must not resume a session.
    if (ahead > 0 && ahead <= kFurthestRestoredEndSeconds && total >= 0 && total <= kLongestStoredSeconds) {
        // An end further ahead than the session's length: the wall clock was set back since it was written. A
        // record without its length (from before lengths were kept) is held to the longest a start can set.
        const qint64 length = stored::total.stored(env_.preferences).value_or(kLongestStoredSeconds);
        const qint64 leftMs = std::min<qint64>(std::llround(ahead * 1000), length * 1000);
        end_ = env_.clock.sinceBoot() + std::chrono::milliseconds(leftMs);
        totalSeconds_ = int(total);
        goal_ = stored::goal.read(env_.preferences);
        appliedDoNotDisturb_ = recordAppliedDoNotDisturb(env_.preferences);
        env_.scheduler.nextTurn(this, [this] {
            if (isActive()) applyEffects(stored::doNotDisturbWasOn.stored(env_.preferences));
        });
        return;
    }
    // The session is over, but the run that turned Do Not Disturb on is gone without ending it: the desktop gets
    // back what it had before, as the end would have given it on time.
    // Its record of that stays until the desktop took it: a switch not there yet (a notification server still
    // starting) gets it when it comes, and a run that ends first leaves it to the next start.
    const std::optional<bool> doNotDisturbWasOn = stored::doNotDisturbWasOn.stored(env_.preferences);
    puttingBack_ = doNotDisturbWasOn && recordAppliedDoNotDisturb(env_.preferences);
    removeSessionKeys();
    if (!puttingBack_) return;
    env_.doNotDisturb.putBack(*doNotDisturbWasOn, [this] {
        // Told on the switch's worker, or at once by a switch that answers on this thread.
        QMetaObject::invokeMethod(this, [this] { putBackApplied(); });
    });
}

void ZiboFocus::putBackApplied() {
    puttingBack_ = false;
    if (!end_) removeSessionKeys();
}

void ZiboFocus::start(int minutes, const QString& goal) {
    if (minutes < 1 || minutes > kLongestMinutes) return;
    const QDateTime end = env_.clock.now().addSecs(qint64(minutes) * 60);
    end_ = env_.clock.sinceBoot() + std::chrono::minutes(minutes);
    totalSeconds_ = minutes * 60;
    goal_ = goal.trimmed();
    setResult(std::nullopt);
    if (heldNotifications_ != 0) {
        heldNotifications_ = 0;
        emit heldNotificationsChanged();
    }
    // The record stops at the first value the file refuses, which is told once.
    bool recorded = stored::end.write(env_.preferences, secondsSince1970(end)) &&
                    stored::total.write(env_.preferences, totalSeconds_) && stored::goal.write(env_.preferences, goal_);
    // A session started over a running one that turned Do Not Disturb on carries what the desktop had before it, or
    // puts that back when this one leaves Do Not Disturb off; so does one started while an ended session's is put back.
    const bool doNotDisturb = stored::doNotDisturb.read(env_.preferences);
    if (appliedDoNotDisturb_ && !doNotDisturb) env_.doNotDisturb.end();
    if (!(appliedDoNotDisturb_ || puttingBack_) || !doNotDisturb) stored::doNotDisturbWasOn.remove(env_.preferences);
    appliedDoNotDisturb_ = doNotDisturb;
    recorded = recorded && stored::doNotDisturbApplied.write(env_.preferences, doNotDisturb);
    emit sessionChanged();
    applyEffects(stored::doNotDisturbWasOn.stored(env_.preferences));
    if (!recorded) emit notRecorded();
}

void ZiboFocus::applyEffects(std::optional<bool> doNotDisturbWasOn) {
    const auto on = [this](const core::PreferenceKey<bool>& key) { return key.read(env_.preferences); };
    quiet_ = on(stored::quiet);
    if (on(stored::companion)) env_.companion.showCompanion();
    if (on(stored::spotlight)) env_.companion.startSpotlight();
    if (appliedDoNotDisturb_) {
        // The switch answers on its worker; the answer belongs to this session only.
        env_.doNotDisturb.start(doNotDisturbWasOn, [this, session = end_](bool wasOn) {
            QMetaObject::invokeMethod(
                this,
                [this, session, wasOn] {
                    if (end_ == session && appliedDoNotDisturb_)
                        stored::doNotDisturbWasOn.write(env_.preferences, wasOn);
                },
                Qt::QueuedConnection);
        });
    }
    if (!on(stored::hideChrome)) return;
    if (!env_.systemVude.hidden()) {
        env_.systemVude.setHidden(true);
        hidVude_ = env_.systemVude.hidden();
    }
    // The menu bar's automatic hiding has no counterpart on Linux desktops: nothing more to hide.
}

void ZiboFocus::finish(bool completed) {
    if (!end_) return;
    if (completed) {
        addToToday(totalSeconds_);
        setResult(Result{totalSeconds_ < 60 ? 1 : totalSeconds_ / 60, goal_, heldNotifications_});
    } else {
        // Seconds to the end, truncated toward zero: past the end they count as focused too.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(*end_ - env_.clock.sinceBoot());
        addToToday(std::max<qint64>(0, totalSeconds_ - left.count()));
        setResult(std::nullopt);
    }
    end_.reset();
    removeSessionKeys();
    emit sessionChanged();
    quiet_ = false;
    if (appliedDoNotDisturb_) env_.doNotDisturb.end();
    appliedDoNotDisturb_ = false;
    env_.companion.stopSpotlight();
    env_.companion.hideCompanion(completed);
    if (hidVude_) {
        env_.systemVude.setHidden(false);
        hidVude_ = false;
    }
}

void ZiboFocus::tick() {
    if (end_ && env_.clock.sinceBoot() >= *end_) finish(true);
}

std::chrono::milliseconds ZiboFocus::left() const {
    if (!end_) return {};
    return std::max(std::chrono::milliseconds(0), *end_ - env_.clock.sinceBoot());
}

std::optional<QDateTime> ZiboFocus::endsAt() const {
    if (!end_) return std::nullopt;
    return env_.clock.now().addMSecs(left().count());
}

int ZiboFocus::remaining() const {
    return int((left().count() + 999) / 1000);
}

bool ZiboFocus::holdsNotifications() const {
    return isActive() && stored::quiet.read(env_.preferences);
}

void ZiboFocus::holdNotification() {
    ++heldNotifications_;
    emit heldNotificationsChanged();
}

void ZiboFocus::dismissResult() {
    setResult(std::nullopt);
}

int ZiboFocus::todayMinutes() const {
    return focusDaily::minutesOn(focusDaily::read(stored::daily.read(env_.preferences)), env_.clock.now());
}

void ZiboFocus::addToToday(qint64 seconds) {
    if (seconds <= 0) return;
    const QJsonObject totals = focusDaily::read(stored::daily.read(env_.preferences));
    stored::daily.write(env_.preferences, focusDaily::added(totals, env_.clock.now(), seconds));
}

void ZiboFocus::removeSessionKeys() {
    stored::end.remove(env_.preferences);
    stored::total.remove(env_.preferences);
    stored::goal.remove(env_.preferences);
    if (puttingBack_) return;
    stored::doNotDisturbApplied.remove(env_.preferences);
    stored::doNotDisturbWasOn.remove(env_.preferences);
}

void ZiboFocus::setResult(std::optional<Result> result) {
    if (result_ == result) return;
    result_ = std::move(result);
    emit resultChanged();
}

}  // namespace tavlo::vude
