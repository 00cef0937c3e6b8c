#include "voice/MokuTaskTimer.h"

#include "core/Localization.h"
#include "core/Preferences.h"

namespace tavlo::voice {
namespace {

// The shortest text that reads back as the same double, always with a decimal point.
QString decimalText(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
    return text;
}

}  // namespace

MokuTaskTimer::MokuTaskTimer(core::Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {}

MokuTaskTimer& MokuTaskTimer::shared() {
    static MokuTaskTimer* timer = new MokuTaskTimer(core::Preferences::shared());
    return *timer;
}

std::optional<QDateTime> MokuTaskTimer::deadline() const {
    const std::optional<double> seconds = deadlinePreference.stored(preferences_);
    if (!seconds || !(*seconds > 0)) return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qRound64(*seconds * 1000), Qt::UTC);
}

bool MokuTaskTimer::start(int minutes, const QDateTime& now) {
    if (minutes < 1 || minutes > kMaxMinutes) return false;
    if (deadline()) return false;
    emit aboutToChange();
    deadlinePreference.write(preferences_, now.toMSecsSinceEpoch() / 1000.0 + minutes * 60.0);
    return true;
}

bool MokuTaskTimer::clear() {
    const bool stored = deadline().has_value();
    emit aboutToChange();
    deadlinePreference.remove(preferences_);
    return stored;
}

QList<notifications::MokuNotificationRow> MokuTaskTimer::rows(const QDateTime& now) const {
    const std::optional<QDateTime> end = deadline();
    if (!end || *end > now) return {};
    notifications::MokuNotificationRow row;
    row.id = QStringLiteral("voice-timer");
    row.title = core::localized("Süre doldu");
    row.detail = core::localized("Tamamlandı olarak işaretlemek için tıkla.");
    row.count = 1;
    row.signature = decimalText(deadlinePreference.read(preferences_));
    row.priority = 85;
    return {row};
}

}  // namespace tavlo::voice
