#include "agenda/AgendaCapability.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimeZone>

#include "agenda/EdsCalendarModule.h"
#include "agenda/StoreAgendaBackend.h"
#include "capabilities/AgendaPolicy.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "platform/SleepAndLock.h"

namespace tavlo::agenda {

using capabilities::CapabilityAccess;
using capabilities::CapabilityKind;

namespace {

constexpr std::chrono::seconds kRefreshInterval{60};

struct SharedShell {
    AgendaShell shell;
    platform::SleepAndLock* sleep = nullptr;
};

SharedShell& sharedShell() {
    static SharedShell shell;
    return shell;
}

AgendaCapability* makeShared(CapabilityKind kind) {
    const SharedShell& shared = sharedShell();
    auto backend = std::make_unique<StoreAgendaBackend>(kind, core::processClock(), makeEdsCalendarStore);
    return new AgendaCapability(
        kind, {core::Preferences::shared(), core::processClock(), core::processScheduler(), shared.shell, shared.sleep},
        std::move(backend), true);
}

QString closedText() {
    return core::localized("Takvim erişimi kapandı; etkinlikleri gösteremiyorum.");
}

}  // namespace

AgendaCapability::AgendaCapability(CapabilityKind kind, Environment environment, std::unique_ptr<AgendaBackend> backend,
                                   bool observing, QObject* parent)
    : QObject(parent),
      kind_(kind),
      environment_(std::move(environment)),
      backend_(std::move(backend)),
      now_(environment_.clock.now()) {
    enabled_ = capabilities::switchPreference(kind_).read(environment_.preferences);
    access_ = backend_->access();
    if (observing) observe();
}

AgendaCapability::~AgendaCapability() {
    timer_.cancel();
    dayChange_.cancel();
}

void AgendaCapability::setSharedShell(AgendaShell shell, platform::SleepAndLock* sleep) {
    sharedShell() = SharedShell{std::move(shell), sleep};
}

AgendaCapability& AgendaCapability::calendar() {
    static AgendaCapability* instance = makeShared(CapabilityKind::calendar);
    return *instance;
}

AgendaCapability& AgendaCapability::reminders() {
    static AgendaCapability* instance = makeShared(CapabilityKind::reminders);
    return *instance;
}

void AgendaCapability::observe() {
    connect(backend_.get(), &AgendaBackend::changed, this, &AgendaCapability::refreshNow);
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) refreshNow();
        });
    }
    if (environment_.sleep)
        connect(environment_.sleep, &platform::SleepAndLock::didWake, this, &AgendaCapability::refreshNow);
    timer_ = environment_.scheduler.repeating(kRefreshInterval, this, [this] {
        // A new time zone moves midnight.
        if (environment_.zone().id() != dayChangeZone_) scheduleDayChange();
        refreshNow();
    });
    scheduleDayChange();
    refreshNow();
}

// A read at the first moment of the next day.
void AgendaCapability::scheduleDayChange() {
    const QTimeZone zone = environment_.zone();
    dayChangeZone_ = zone.id();
    dayChange_.cancel();
    const QDateTime now = environment_.clock.now();
    const QDateTime next = now.toTimeZone(zone).date().addDays(1).startOfDay(zone);
    const qint64 wait = next.isValid() ? std::max<qint64>(now.msecsTo(next), 1) : 3'600'000;
    dayChange_ = environment_.scheduler.singleShot(std::chrono::milliseconds(wait), this, [this] {
        refreshNow();
        scheduleDayChange();
    });
}

void AgendaCapability::refreshNow() {
    refresh(environment_.clock.now());
}

template <typename T>
void AgendaCapability::update(T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit stateChanged();
}

bool AgendaCapability::available() const {
    return enabled_ && access_ == CapabilityAccess::allowed;
}

void AgendaCapability::store(bool on) {
    update(enabled_, on);
    capabilities::switchPreference(kind_).write(environment_.preferences, on);
}

void AgendaCapability::setEnabled(bool on) {
    store(on);
    if (!on) {
        update(error_, std::optional<QString>());
        update(completionMessages_, QHash<QString, QString>());
    }
    refreshNow();
}

void AgendaCapability::clearItems() {
    update(items_, QList<AgendaEntry>());
    update(loaded_, false);
    update(loading_, false);
}

void AgendaCapability::refresh(const QDateTime& date) {
    const quint64 token = ++generation_;
    update(now_, date);
    update(access_, backend_->access());
    if (!available()) {
        clearItems();
        return;
    }
    update(loading_, true);
    backend_->fetch(date, [this, guard = QPointer(this), token, date](std::optional<QList<AgendaEntry>> entries) {
        if (!guard || generation_ != token) return;
        update(access_, backend_->access());
        if (!available()) {
            clearItems();
            return;
        }
        update(loading_, false);
        if (entries) {
            update(items_, capabilities::AgendaPolicy::entries(*entries, kind_, date, environment_.zone()));
            update(loaded_, true);
            update(error_, std::optional<QString>());
        } else {
            update(items_, QList<AgendaEntry>());
            update(loaded_, false);
            update(error_, std::optional<QString>(core::localized("Bilgiler okunamadı. Yenilemeyi deneyebilirsin.")));
        }
    });
}

void AgendaCapability::enableWithPermission() {
    if (requesting_) return;
    update(access_, backend_->access());
    switch (access_) {
        case CapabilityAccess::allowed:
            store(true);
            refreshNow();
            return;
        case CapabilityAccess::denied:
        case CapabilityAccess::restricted:
            if (const QString note = openPrivacy(kind_, environment_.shell); !note.isEmpty())
                update(error_, std::optional(note));
            return;
        case CapabilityAccess::notRequested:
            break;
    }
    update(requesting_, true);
    update(error_, std::optional<QString>());
    backend_->request([this, guard = QPointer(this)](bool granted, std::optional<QString> text) {
        if (!guard) return;
        update(requesting_, false);
        update(error_, text);
        update(access_, backend_->access());
        store(granted && access_ == CapabilityAccess::allowed);
        refreshNow();
    });
}

void AgendaCapability::completeReminder(const AgendaEntry& entry) {
    const QString id = entry.id;
    if (completingIDs_.contains(id)) return;
    QSet<QString> completing = completingIDs_;
    completing.insert(id);
    update(completingIDs_, completing);
    backend_->completeReminder(id, [this, guard = QPointer(this), id](std::optional<ReminderCompletionError> failure) {
        if (!guard) return;
        QSet<QString> still = completingIDs_;
        still.remove(id);
        update(completingIDs_, still);
        update(access_, backend_->access());
        QHash<QString, QString> messages = completionMessages_;
        if (failure) {
            messages.insert(id, message(*failure));
            update(completionMessages_, messages);
            return;
        }
        messages.remove(id);
        update(completionMessages_, messages);
        refreshNow();
    });
}

void AgendaCapability::openAppleApp() {
    if (!environment_.shell.openApplication) return;
    update(openingError_, std::optional<QString>());
    environment_.shell.openApplication(kind_, this,
                                       [this](const QString& note) { update(openingError_, std::optional(note)); });
}

QString AgendaCapability::openPrivacy(CapabilityKind kind, const AgendaShell& shell) {
    const QString pane =
        kind == CapabilityKind::calendar ? QStringLiteral("Privacy_Calendars") : QStringLiteral("Privacy_Reminders");
    if (!shell.openSettings) return {};
    return shell.openSettings(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?") + pane);
}

bool AgendaCapability::canRead() {
    return enabled_ && backend_->access() == CapabilityAccess::allowed;
}

void AgendaCapability::answerCalendar(const AgendaQuestion& question, std::function<void(QString)> completion) {
    if (kind_ != CapabilityKind::calendar) {
        completion(core::localized("Bu soru Takvim yeteneğini kullanıyor."));
        return;
    }
    if (!enabled_) {
        completion(core::localized(
            "Takvim yeteneği kapalı. Ayarlar → Bildirimler → Takvim ve anımsatıcılar bölümünden açabilirsin."));
        return;
    }
    if (backend_->access() != CapabilityAccess::allowed) {
        completion(core::localized(
            "Takvim okuma izni yok. Ayarlar → Bildirimler → Takvim ve anımsatıcılar bölümünden erişimi aç."));
        return;
    }
    answerDay(std::make_shared<AgendaQuestion>(question), 0, std::make_shared<QList<AgendaEntry>>(),
              std::move(completion));
}

// One day at a time, never two reads at once.
void AgendaCapability::answerDay(std::shared_ptr<AgendaQuestion> question, int index,
                                 std::shared_ptr<QList<AgendaEntry>> collected,
                                 std::function<void(QString)> completion) {
    if (!canRead()) {
        completion(closedText());
        return;
    }
    if (index == question->dates.size()) {
        completion(question->answer(*collected));
        return;
    }
    backend_->fetch(question->dates.at(index), [this, guard = QPointer(this), question, index, collected,
                                                completion](std::optional<QList<AgendaEntry>> entries) mutable {
        if (!guard) return;
        if (!canRead()) {
            completion(closedText());
            return;
        }
        if (!entries) {
            completion(core::localized("Takvim bilgileri okunamadı. Yeniden deneyebilir misin?"));
            return;
        }
        collected->append(*entries);
        answerDay(question, index + 1, collected, std::move(completion));
    });
}

capabilities::AgendaState AgendaCapability::state() const {
    return capabilities::AgendaState{kind_, enabled_, access_, items_, loading_, loaded_, error_};
}

}  // namespace tavlo::agenda
