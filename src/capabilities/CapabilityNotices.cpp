#include "capabilities/CapabilityNotices.h"

#include <charconv>

#include "capabilities/AgendaPolicy.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "core/Localization.h"

namespace tavlo::capabilities {

namespace {

constexpr qint64 soonSeconds = 600;
constexpr qint64 reactSeconds = 300;

CapabilityNotice row(CapabilityKind kind, QString title, QString detail, QString signature) {
    CapabilityNotice notice;
    notice.kind = kind;
    notice.title = std::move(title);
    notice.detail = std::move(detail);
    notice.signature = std::move(signature);
    return notice;
}

CapabilityNotice eventRow(CapabilityKind kind, const CapabilityEvent& event) {
    CapabilityNotice notice = row(kind, event.title(), event.detail(), event.id());
    notice.countsAsNotification = true;
    notice.reaction = event.reaction();
    return notice;
}

CapabilityNotice emptyAgendaRow(const AgendaState& agenda, const QList<AgendaEntry>& today, const QDateTime& now,
                                const QTimeZone& zone) {
    const QString title = core::localized("%1 · Bugün").arg(capabilities::title(agenda.kind));
    QString detail;
    if (agenda.kind == CapabilityKind::reminders) {
        detail = core::localized("Bugün bekleyen iş yok");
    } else if (!today.isEmpty()) {
        detail = core::localized("Bugünkü etkinlikler bitti");
    } else {
        detail = core::localized("Bugün etkinlik yok");
    }
    const std::optional<AgendaPolicy::Day> day = AgendaPolicy::dayOf(now, zone);
    const QString signature = QStringLiteral("empty:") + signatureSeconds(day ? day->start : now) + QLatin1Char(':') +
                              QString::number(today.size());
    return row(agenda.kind, title, detail, signature);
}

CapabilityNotice entryRow(const AgendaState& agenda, const AgendaEntry& entry, qsizetype count, const QDateTime& now,
                          const QTimeZone& zone, const QLocale& locale) {
    CapabilityNotice notice =
        row(agenda.kind, entry.title, AgendaPolicy::detail(entry, agenda.kind, now, zone, locale), QString());
    QString state;
    if (agenda.kind == CapabilityKind::reminders) {
        const bool overdue = AgendaPolicy::overdue(entry, now, zone);
        state = overdue ? QStringLiteral("overdue") : QStringLiteral("today");
        notice.countsAsNotification = overdue;
        if (overdue) notice.reaction = CapabilityReaction::reminder;
    } else if (entry.allDay) {
        state = QStringLiteral("allDay");
    } else {
        const qint64 aheadMs = now.msecsTo(entry.start);
        state = aheadMs <= 0                    ? QStringLiteral("now")
                : aheadMs <= soonSeconds * 1000 ? QStringLiteral("soon")
                                                : QStringLiteral("later");
        notice.countsAsNotification = aheadMs <= soonSeconds * 1000;
        if (aheadMs > 0 && aheadMs <= reactSeconds * 1000) notice.reaction = CapabilityReaction::calendar;
    }
    notice.signature = entry.id + QLatin1Char(':') + entry.title + QLatin1Char(':') + signatureSeconds(entry.start) +
                       QLatin1Char(':') + QString::number(count) + QLatin1Char(':') + state;
    return notice;
}

std::optional<CapabilityNotice> agendaRow(const AgendaState& agenda, const QDateTime& now, const QTimeZone& zone,
                                          const QLocale& locale) {
    if (!agenda.enabled) return std::nullopt;
    const QString title = capabilities::title(agenda.kind);
    if (agenda.access != CapabilityAccess::allowed) {
        return row(agenda.kind, core::localized("%1 erişimi kapalı").arg(title), core::localized("İzin ayarlarını aç"),
                   QStringLiteral("access:") + accessText(agenda.access));
    }
    if (!agenda.loaded) {
        if (agenda.error && !agenda.loading) {
            return row(agenda.kind, core::localized("%1 okunamadı").arg(title),
                       core::localized("Yeniden denemek için aç"), QStringLiteral("error"));
        }
        return row(agenda.kind, core::localized("%1 okunuyor…").arg(title),
                   core::localized("Bugünkü bilgiler hazırlanıyor"), QStringLiteral("loading"));
    }
    const QList<AgendaEntry> today = AgendaPolicy::entries(agenda.items, agenda.kind, now, zone);
    const std::optional<AgendaEntry> candidate =
        agenda.kind == CapabilityKind::reminders
            ? (today.isEmpty() ? std::nullopt : std::optional<AgendaEntry>(today.front()))
            : AgendaPolicy::nextEvent(today, now);
    if (!candidate) return emptyAgendaRow(agenda, today, now, zone);
    return entryRow(agenda, *candidate, today.size(), now, zone, locale);
}

std::optional<CapabilityNotice> lowBatteryRow(bool enabled, const std::optional<BatterySnapshot>& battery) {
    if (!enabled || !battery || !battery->onBattery || battery->charging || battery->percent > 20) {
        return std::nullopt;
    }
    CapabilityNotice notice = row(CapabilityKind::battery, core::localized("Pil azalıyor · %%1").arg(battery->percent),
                                  core::localized("Şarj cihazını bağlayabilirsin"),
                                  battery->percent < 11 ? QStringLiteral("low:true") : QStringLiteral("low:false"));
    notice.urgent = true;
    notice.countsAsNotification = true;
    notice.reaction = CapabilityReaction::batteryLow;
    return notice;
}

CapabilityNotice batteryRow(const std::optional<BatterySnapshot>& battery, const std::optional<CapabilityEvent>& event,
                            const QDateTime& now) {
    if (event && event->active(now)) return eventRow(CapabilityKind::battery, *event);
    if (battery)
        return row(CapabilityKind::battery, core::localized("Pil ve güç"), battery->label(), QStringLiteral("normal"));
    return row(CapabilityKind::battery, core::localized("Pil ve güç"), core::localized("Pil bilgisi alınamadı"),
               QStringLiteral("unavailable"));
}

CapabilityNotice networkRow(const NetworkCapability& network, const QDateTime& now) {
    if (network.event() && network.event()->active(now)) return eventRow(CapabilityKind::network, *network.event());
    return row(CapabilityKind::network, core::localized("Ağ bağlantısı"),
               network.snapshot() ? network.snapshot()->label() : core::localized("Bağlantı kontrol ediliyor…"),
               QStringLiteral("status"));
}

const AgendaState* firstLoaded(const QList<AgendaState>& agendas, CapabilityKind kind) {
    for (const AgendaState& agenda : agendas) {
        if (agenda.kind == kind && agenda.available() && agenda.loaded) return &agenda;
    }
    return nullptr;
}

CapabilityNotice wakeRow(const WakeCapability& wake, const QList<AgendaState>& agendas, const QDateTime& now,
                         const QTimeZone& zone, const QLocale& locale) {
    if (!wake.event() || !wake.event()->active(now)) {
        return row(CapabilityKind::wake, core::localized("Uyanınca özet"),
                   core::localized("Bilgisayarın uykudan döndüğünde burada olacağım"), QStringLiteral("waiting"));
    }
    CapabilityNotice notice = eventRow(CapabilityKind::wake, *wake.event());
    std::optional<AgendaEntry> next;
    if (const AgendaState* calendar = firstLoaded(agendas, CapabilityKind::calendar)) {
        next =
            AgendaPolicy::nextEvent(AgendaPolicy::entries(calendar->items, CapabilityKind::calendar, now, zone), now);
    }
    qsizetype reminders = 0;
    if (const AgendaState* list = firstLoaded(agendas, CapabilityKind::reminders)) {
        reminders = AgendaPolicy::entries(list->items, CapabilityKind::reminders, now, zone).size();
    }
    if (next) {
        notice.detail = next->title + QStringLiteral(" · ") +
                        AgendaPolicy::detail(*next, CapabilityKind::calendar, now, zone, locale);
    } else if (reminders > 0) {
        notice.detail = core::localized("Bugün ve gecikenler · %1 anımsatıcın var").arg(reminders);
    }
    return notice;
}

}  // namespace

std::optional<QDateTime> nextNoticeChange(const QDateTime& now, const QList<AgendaState>& agendas,
                                          const QList<std::optional<CapabilityEvent>>& events, const QTimeZone& zone) {
    std::optional<QDateTime> next;
    const auto consider = [&next, &now](const QDateTime& at) {
        if (at.isValid() && at > now && (!next || at < *next)) next = at;
    };
    if (const std::optional<AgendaPolicy::Day> today = AgendaPolicy::dayOf(now, zone)) consider(today->end);
    for (const AgendaState& agenda : agendas) {
        if (!agenda.enabled) continue;
        for (const AgendaEntry& entry : agenda.items) {
            for (const qint64 ahead : {soonSeconds, reactSeconds, qint64(0)}) consider(entry.start.addSecs(-ahead));
            // A reminder is overdue only once its due moment has passed.
            consider(entry.start.addMSecs(1));
            if (entry.end) consider(*entry.end);
        }
    }
    for (const std::optional<CapabilityEvent>& event : events) {
        if (!event) continue;
        consider(event->date());
        consider(event->end());
    }
    return next;
}

QString signatureSeconds(const QDateTime& date) {
    const double seconds = static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0;
    char text[64];
    const auto result = std::to_chars(std::begin(text), std::end(text), seconds, std::chars_format::fixed);
    QString written = QString::fromLatin1(text, result.ptr - text);
    if (!written.contains(QLatin1Char('.'))) written += QStringLiteral(".0");
    return written;
}

QList<CapabilityNotice> currentNotices(const QDateTime& now, const QList<AgendaState>& agendas, bool batteryEnabled,
                                       const std::optional<BatterySnapshot>& battery,
                                       const std::optional<CapabilityEvent>& batteryEvent,
                                       const NetworkCapability* network, const WakeCapability* wake,
                                       const QTimeZone& zone, const QLocale& locale) {
    QList<CapabilityNotice> notices;
    for (const AgendaState& agenda : agendas) {
        if (std::optional<CapabilityNotice> notice = agendaRow(agenda, now, zone, locale)) notices << *notice;
    }
    if (std::optional<CapabilityNotice> low = lowBatteryRow(batteryEnabled, battery)) {
        notices.prepend(*low);
    } else if (batteryEnabled) {
        notices << batteryRow(battery, batteryEvent, now);
    }
    if (network && network->enabled()) notices << networkRow(*network, now);
    if (wake && wake->enabled()) notices << wakeRow(*wake, agendas, now, zone, locale);
    return notices;
}

}  // namespace tavlo::capabilities
