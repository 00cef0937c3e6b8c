#include "drawer/LocalCommandExecutor.h"

#include <QDir>

#include "capabilities/MokuCalendarQuestion.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "drawer/DrawerController.h"
#include "launcher/ApplicationOpener.h"
#include "launcher/Store.h"
#include "notifications/MokuNotificationRow.h"
#include "platform/Workspace.h"
#include "voice/MokuTaskTimer.h"
#include "voice/MokuVoiceCommand.h"

namespace tavlo::drawer {

namespace {

using Action = voice::MokuVoiceCommand::Action;

constexpr int maximumNotificationLines = 8;

QString cannotOpenByVoice() {
    return core::localized("Bu kısayolu sesle açamıyorum.");
}

// The launcher's entries first, then each installed application whose target no entry has.
QList<launcher::Item> candidates(const QList<launcher::Item>& entries, const QList<launcher::Item>& installed) {
    QList<launcher::Item> all = entries;
    for (const launcher::Item& application : installed) {
        const bool known = std::any_of(entries.cbegin(), entries.cend(),
                                       [&](const launcher::Item& entry) { return entry.value == application.value; });
        if (!known) all.append(application);
    }
    return all;
}

QString expandedHome(const QString& path) {
    if (path == QLatin1String("~")) return QDir::homePath();
    if (path.startsWith(QLatin1String("~/"))) return QDir::homePath() + path.mid(1);
    return path;
}

}  // namespace

LocalCommandHandler LocalCommandExecutor::handler(QPointer<DrawerController> controller,
                                                  QPointer<launcher::Store> store) {
    return [this, controller, store](const voice::MokuVoiceCommand& command, std::function<void(QString)> reply) {
        if (!controller || !store) {
            reply(core::localized("Menü hazır değil."));
            return;
        }
        perform(*controller, *store, command, std::move(reply));
    };
}

void LocalCommandExecutor::perform(DrawerController& controller, launcher::Store& store,
                                   const voice::MokuVoiceCommand& command, std::function<void(QString)> reply) {
    switch (command.action) {
        case Action::reply:
            reply(command.reply);
            return;
        case Action::open:
            open(store, command.target, std::move(reply));
            return;
        case Action::notifications:
            reply(notificationList());
            return;
        case Action::timer:
            if (services_.timer.start(int(command.minutes), services_.clock.now())) {
                reply(core::localized("%1 dakikalık süre başladı. Bitince balonda haber vereceğim.")
                          .arg(command.minutes));
            } else {
                reply(core::localized("Zaten bir süre çalışıyor. Önce ‘süreyi iptal et’ diyebilirsin."));
            }
            return;
        case Action::roaming:
            reply(core::localized("Artık ekranda dolaşmıyorum; burada oturup sana eşlik edeceğim."));
            return;
        case Action::calendar:
            calendar(command.target, std::move(reply));
            return;
        case Action::cancelTimer:
            reply(services_.timer.clear() ? core::localized("Süreyi iptal ettim.")
                                          : core::localized("Çalışan bir süre yok."));
            return;
        case Action::createEvent:
        case Action::createReminder:
            draft(controller, command, std::move(reply));
            return;
    }
}

void LocalCommandExecutor::open(launcher::Store& store, const QString& target, std::function<void(QString)> reply) {
    const QList<launcher::Item> found =
        voice::MokuVoiceCommand::matches(target, candidates(store.items(), services_.catalogue()));
    if (found.isEmpty()) {
        reply(core::localized("Bu adla kurulu bir uygulama veya kısayol bulamadım."));
        return;
    }
    if (found.size() > 1) {
        reply(core::localized("Bu adla birden fazla kısayol var. Tam adını söyleyebilir misin?"));
        return;
    }
    openItem(store, found.constFirst(), std::move(reply));
}

void LocalCommandExecutor::openItem(launcher::Store& store, const launcher::Item& item,
                                    std::function<void(QString)> reply) {
    if (!item.value) {
        reply(core::localized("Kısayolun hedefi eksik."));
        return;
    }
    const QString& value = *item.value;
    // Answered once the desktop's verdict comes: an opener may end with an error moments after its start.
    const auto told = [this, store = QPointer<launcher::Store>(&store), item, reply](bool opened) {
        if (!opened) {
            reply(core::localized("%1 açılamadı.").arg(item.name));
            return;
        }
        if (store) store->recordLaunch(item, services_.clock.now());
        reply(core::localized("%1 açıldı.").arg(item.name));
    };
    if (item.type == launcher::item_types::kApp) {
        if (const auto application = store.resolvedAppURL(value)) {
            launcher::ApplicationOpener(services_.workspace).open(*application, &context_, told);
            return;
        }
    }
    const bool file = item.type == launcher::item_types::kFile;
    const QUrl url = file ? QUrl::fromLocalFile(expandedHome(value)) : QUrl(value, QUrl::StrictMode);
    // Only files and web pages open by voice: any other scheme could start a
    // program. The scheme counts as written: the parsed form is lowered.
    const QString scheme = value.left(url.scheme().size());
    if (!url.isValid() || (!file && scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        reply(cannotOpenByVoice());
        return;
    }
    services_.workspace.openUrl(url, &context_, told);
}

QString LocalCommandExecutor::notificationList() const {
    const QDateTime now = services_.clock.now();
    QList<notifications::MokuNotificationRow> rows = notifications::MokuNotificationRow::current(services_.notices());
    rows += services_.timer.rows(now);
    if (rows.isEmpty()) return core::localized("Şu anda yeni bildirim yok.");
    QStringList lines;
    for (const auto& row : rows.mid(0, maximumNotificationLines))
        lines << row.title + QStringLiteral(": ") + row.detail;
    return lines.join(QLatin1Char('\n'));
}

void LocalCommandExecutor::calendar(const QString& target, std::function<void(QString)> reply) {
    const auto question = capabilities::MokuCalendarQuestion::create(target, services_.clock.now());
    if (!question) {
        reply(core::localized("Tarihi anlayamadım. Bugün, yarın veya bu hafta diye sorabilirsin."));
        return;
    }
    services_.answerCalendar(
        agenda::AgendaQuestion{question->dates(),
                               [question = *question](const QList<capabilities::AgendaEntry>& entries) {
                                   return question.answer(entries);
                               }},
        std::move(reply));
}

void LocalCommandExecutor::draft(DrawerController& controller, const voice::MokuVoiceCommand& command,
                                 std::function<void(QString)> reply) {
    if (!command.schedule) {
        reply(core::localized("Başlığı, tarihi ve saati tekrar belirtir misin?"));
        return;
    }
    const auto kind =
        command.action == Action::createEvent ? agenda::MokuCreationKind::event : agenda::MokuCreationKind::reminder;
    const bool opened = services_.beginDraft(kind, *command.schedule);
    controller.navigate(ZiboSurface::conversation());
    if (opened) {
        reply(core::localized("Taslak hazır: %1. Sohbette tarihini ve kaydedileceği yeri kontrol et; düğmeyle veya "
                              "‘kaydet’ diyerek tamamlayabilirsin.")
                  .arg(command.schedule->title));
    } else {
        reply(core::localized("Önce açık taslağı kaydet veya ‘vazgeç’ de. Yeni bir kayıt oluşturmadım."));
    }
}

}  // namespace tavlo::drawer
