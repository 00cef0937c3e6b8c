#include "agenda/MokuAgendaCreation.h"

#include <QPointer>

#include "agenda/AgendaCapability.h"
#include "agenda/AgendaLogging.h"
#include "agenda/EdsCalendarModule.h"
#include "agenda/StoreAgendaWriter.h"
#include "core/Localization.h"
#include "core/ProcessTime.h"
#include "core/Text.h"

namespace tavlo::agenda {
namespace {

std::function<bool()>& sharedCanSave() {
    static std::function<bool()> canSave = [] { return false; };
    return canSave;
}

bool isTrimmed(QChar character) {
    return character.isSpace() || character.isPunct();
}

}  // namespace

QString normalizedConfirmation(const QString& text) {
    const QString lowered = core::turkishLower(text);
    qsizetype first = 0;
    qsizetype last = lowered.size();
    while (first < last && isTrimmed(lowered.at(first))) ++first;
    while (last > first && isTrimmed(lowered.at(last - 1))) --last;
    return lowered.mid(first, last - first);
}

MokuAgendaCreation::MokuAgendaCreation(Environment environment, std::unique_ptr<MokuAgendaWriter> writer,
                                       QObject* parent)
    : QObject(parent), environment_(std::move(environment)), writer_(std::move(writer)) {
    connect(writer_.get(), &MokuAgendaWriter::accessChanged, this, &MokuAgendaCreation::refresh);
}

void MokuAgendaCreation::setSharedCanSave(std::function<bool()> canSave) {
    sharedCanSave() = std::move(canSave);
}

MokuAgendaCreation& MokuAgendaCreation::shared() {
    static MokuAgendaCreation* instance = [] {
        auto writer = std::make_unique<StoreAgendaWriter>(core::processClock(), makeEdsCalendarStore);
        const auto didSave = [](MokuCreationKind kind) {
            AgendaCapability& capability =
                kind == MokuCreationKind::event ? AgendaCapability::calendar() : AgendaCapability::reminders();
            capability.setEnabled(true);
        };
        return new MokuAgendaCreation({core::processClock(), core::processScheduler(), [] { return sharedCanSave()(); },
                                       didSave, QLocale(), QTimeZone::systemTimeZone()},
                                      std::move(writer));
    }();
    return *instance;
}

template <typename T>
void MokuAgendaCreation::update(T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit changed();
}

bool MokuAgendaCreation::begin(MokuCreationKind kind, const MokuSchedule& schedule) {
    if (draft_ || busy_) return false;
    const bool event = kind == MokuCreationKind::event;
    if (!schedule.valid(event, environment_.zone)) return false;
    MokuCreationDraft draft;
    draft.id = QUuid::createUuid();
    draft.kind = kind;
    draft.title = schedule.title;
    draft.start = *MokuSchedule::date(schedule.start, environment_.zone);
    draft.end = event ? *schedule.endDate(environment_.zone) : draft.start;
    update(draft_, std::optional(draft));
    update(error_, std::optional<QString>());
    refresh();
    return true;
}

void MokuAgendaCreation::refresh() {
    if (!draft_ || busy_) return;
    const MokuCreationKind kind = draft_->kind;
    const bool wasAllowed = allowed_;
    update(allowed_, writer_->allowed(kind));
    if (!wasAllowed && allowed_) update(error_, std::optional<QString>());
    const quint64 loading = ++loading_;
    writer_->calendars(kind, [this, guard = QPointer(this), loading, kind](QList<MokuWritableCalendar> calendars) {
        if (!guard || loading != loading_ || !draft_ || draft_->kind != kind) return;
        update(calendars_, calendars);
        chooseCalendar();
    });
}

// A choice that is still writable stays; otherwise the default, else the first.
void MokuAgendaCreation::chooseCalendar() {
    QString chosen;
    for (const MokuWritableCalendar& calendar : std::as_const(calendars_)) {
        if (calendar.id == draft_->calendarID) chosen = calendar.id;
    }
    for (const MokuWritableCalendar& calendar : std::as_const(calendars_)) {
        if (chosen.isEmpty() && calendar.isDefault) chosen = calendar.id;
    }
    if (chosen.isEmpty() && !calendars_.isEmpty()) chosen = calendars_.first().id;
    edit([&](MokuCreationDraft& draft) { draft.calendarID = chosen; });
}

void MokuAgendaCreation::edit(const std::function<void(MokuCreationDraft&)>& change) {
    if (!draft_) return;
    std::optional<MokuCreationDraft> edited = draft_;
    change(*edited);
    update(draft_, edited);
}

void MokuAgendaCreation::reset() {
    ++generation_;
    ++loading_;
    update(draft_, std::optional<MokuCreationDraft>());
    update(calendars_, QList<MokuWritableCalendar>());
    update(allowed_, false);
    update(busy_, false);
    update(error_, std::optional<QString>());
}

void MokuAgendaCreation::requestPermission() {
    if (!draft_ || busy_) return;
    update(busy_, true);
    update(error_, std::optional<QString>());
    const quint64 generation = generation_;
    writer_->request(draft_->kind, [this, guard = QPointer(this), generation](bool granted) {
        if (!guard || generation != generation_) return;
        update(busy_, false);
        refresh();
        if (!granted)
            update(error_, std::optional<QString>(core::localized(
                               "İzin verilmedi. Masaüstü ayarlarından erişimi açıp buraya dönebilirsin.")));
    });
}

void MokuAgendaCreation::openPrivacySettings(const AgendaShell& shell) {
    if (!draft_) return;
    const QString note =
        AgendaCapability::openPrivacy(draft_->kind == MokuCreationKind::event ? capabilities::CapabilityKind::calendar
                                                                              : capabilities::CapabilityKind::reminders,
                                      shell);
    update(error_, note.isEmpty() ? std::optional<QString>() : std::optional(note));
}

void MokuAgendaCreation::fail(const QString& message, const std::function<void(QString)>& completion) {
    update(error_, std::optional(message));
    completion(message);
}

void MokuAgendaCreation::save(std::function<void(QString)> completion) {
    if (!draft_ || busy_) return;
    if (!environment_.canSave()) {
        fail(core::localized("Oturumunu ve Zibo kurulumunu tamamlayıp yeniden dene."), completion);
        return;
    }
    if (!writer_->allowed(draft_->kind)) {
        fail(core::localized("Kaydetmek için önce erişim izni ver."), completion);
        return;
    }
    if (const std::optional<QString> problem = draft_->validation(environment_.clock.now())) {
        fail(*problem, completion);
        return;
    }
    update(busy_, true);
    update(error_, std::optional<QString>());
    const quint64 generation = generation_;
    const MokuCreationDraft copy = *draft_;
    // On a later turn, so that a cancellation or an account change in between means nothing is written.
    environment_.scheduler.nextTurn(this, [this, generation, copy, completion = std::move(completion)] {
        if (generation != generation_) return;
        if (!environment_.canSave()) {
            update(busy_, false);
            fail(core::localized("Oturumun değişti. Yeniden giriş yap."), completion);
            return;
        }
        writer_->save(copy, [this, guard = QPointer(this), generation, copy,
                             completion](std::optional<QString> failure) {
            if (!guard || generation != generation_) return;
            if (failure) {
                qCWarning(lcAgenda) << "The draft was not saved:" << *failure;
                update(busy_, false);
                fail(core::localized("Kayıt oluşturulamadı. İzni ve seçili takvimi/listeyi kontrol edip yeniden dene."),
                     completion);
                return;
            }
            reset();
            environment_.didSave(copy.kind);
            const QDateTime local = copy.start.toTimeZone(environment_.zone);
            const QString when = environment_.locale.toString(local.date(), QStringLiteral("d MMM yyyy")) +
                                 QLatin1Char(' ') + environment_.locale.toString(local.time(), QLocale::ShortFormat);
            const QString prefix = copy.kind == MokuCreationKind::event
                                       ? core::localized("Etkinliği takvimine kaydettim: ")
                                       : core::localized("Anımsatıcıyı görev listene kaydettim: ");
            completion(prefix + copy.title + QStringLiteral(" · ") + when + QLatin1Char('.'));
        });
    });
}

bool MokuAgendaCreation::handleConfirmation(const QString& text, std::function<void(QString)> completion) {
    if (!draft_) return false;
    static const QStringList confirmations{QStringLiteral("kaydet"), QStringLiteral("etkinliği kaydet"),
                                           QStringLiteral("anımsatıcıyı kaydet"),
                                           QStringLiteral("hatırlatıcıyı kaydet"), QStringLiteral("sayacı başlat")};
    static const QStringList cancellations{QStringLiteral("vazgeç"), QStringLiteral("taslağı iptal et"),
                                           QStringLiteral("kaydetme")};
    const QString normalized = normalizedConfirmation(text);
    if (confirmations.contains(normalized)) {
        if (busy_) return false;
        save(std::move(completion));
        return true;
    }
    if (cancellations.contains(normalized)) {
        if (busy_) return false;
        reset();
        completion(core::localized("Taslağı iptal ettim. Kayıt oluşturulmadı."));
        return true;
    }
    return false;
}

}  // namespace tavlo::agenda
