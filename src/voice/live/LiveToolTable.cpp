#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QTimeZone>
#include <algorithm>
#include <limits>

#include "core/Localization.h"
#include "core/Text.h"
#include "voice/live/LiveNeighbours.h"
#include "voice/live/ToolArguments.h"
#include "voice/live/ZiboLiveSession.h"

namespace tavlo::voice::live {
namespace {

constexpr int kReadLimit = 300;

const QString kDeclined = QStringLiteral("Kullanıcı vazgeçti.");
const QString kHttpsOnly = QStringLiteral("Yalnızca https ile başlayan adresler açılabilir.");

int clampedInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString trimmed(const std::optional<QString>& text) {
    return text.value_or(QString()).trimmed();
}

}  // namespace

QCoro::Task<QString> ZiboLiveSession::executeWith(QString name, QJsonObject args,
                                                  core::CancellationToken cancellation) {
    const auto text = [&args](const QString& key) { return stringArgument(args, key); };
    if (name == u"begin_dictation") {
        const std::optional<QString> target = text(QStringLiteral("target"));
        taskContext_.begin(target ? target : frontApplicationName(),
                           boolArgument(args, QStringLiteral("send")).value_or(false));
        co_return QStringLiteral("Dictation target saved for this conversation. Ask only what to write.");
    }
    if (name == u"zibo_task") {
        const QString request = trimmed(text(QStringLiteral("request")));
        if (request.isEmpty()) co_return QStringLiteral("İstek boş geldi; kullanıcıya ne istediğini sor.");
        co_return co_await delegate(request);
    }
    if (name == u"open_app") co_return co_await openApp(text(QStringLiteral("name")).value_or(QString()));
    if (name == u"open_folder")
        co_return co_await openFolder(text(QStringLiteral("folder")).value_or(QString()), cancellation);
    if (name == u"open_url")
        co_return co_await openUrl(text(QStringLiteral("url")), text(QStringLiteral("browser")), cancellation);
    if (name == u"list_apps") co_return listApps();
    if (name == u"set_timer")
        co_return co_await localCommand(QStringLiteral("timer"), QString(),
                                        clampedInt(integerArgument(args, QStringLiteral("minutes")).value_or(0)));
    if (name == u"cancel_timer") co_return co_await localCommand(QStringLiteral("cancel_timer"), QString(), 0);
    if (name == u"calendar")
        co_return co_await localCommand(QStringLiteral("calendar"),
                                        text(QStringLiteral("when")).value_or(QStringLiteral("today")), 0);
    if (name == u"notifications") co_return co_await localCommand(QStringLiteral("notifications"), QString(), 0);
    if (name == u"look_at_screen") co_return co_await lookAtScreen();
    if (name == u"watch_screen") {
        if (boolArgument(args, QStringLiteral("enabled")) == false) {
            stopWatching();
            co_return QStringLiteral("Ekran izleme kapandı. Kısaca onayla.");
        }
        co_return co_await startWatching(true);
    }
    if (name == u"read_ui") co_return co_await env_.tools.readUI(kReadLimit);
    if (name == u"press_keys")
        co_return co_await env_.tools.pressKeys(text(QStringLiteral("keys")).value_or(QString()), cancellation);
    if (name == u"scroll") {
        // Only the exact word scrolls up.
        const bool down = text(QStringLiteral("direction")).value_or(QStringLiteral("down")) != u"up";
        const qint64 pages = integerArgument(args, QStringLiteral("pages")).value_or(1);
        co_return co_await env_.tools.scroll(down, clampedInt(pages));
    }
    if (name == u"remember") co_return co_await remember(text(QStringLiteral("content")).value_or(QString()));
    if (name == u"take_note") co_return takeNote(text(QStringLiteral("text")).value_or(QString()));
    if (name == u"current_time") co_return currentTime();
    if (name == u"stop_task") co_return stopTask();
    if (name == u"ui_action")
        co_return co_await uiAction(integerArgument(args, QStringLiteral("id")).value_or(-1),
                                    text(QStringLiteral("action")).value_or(QString()),
                                    text(QStringLiteral("text")).value_or(QString()),
                                    boolArgument(args, QStringLiteral("submit")).value_or(false),
                                    text(QStringLiteral("name")).value_or(QString()), cancellation);
    if (name == u"search_mail") {
        const QString found = co_await env_.tools.searchMail(text(QStringLiteral("query")).value_or(QString()));
        co_return found + u'\n' +
            QStringLiteral("Kullanıcıya kısaca söyle: kaç mail var ve en yenileri kimden, ne hakkında. Liste okuma.");
    }
    if (name == u"close_app")
        co_return co_await closeAppWith(text(QStringLiteral("name")).value_or(QString()), cancellation);
    co_return QStringLiteral("Bu araç desteklenmiyor.");
}

QCoro::Task<QString> ZiboLiveSession::openFolder(QString folder, core::CancellationToken cancellation) {
    const QPointer<ZiboLiveSession> self(this);
    const std::optional<QString> path = env_.tools.namedFolder(folder);
    if (!path) co_return QStringLiteral("Bu klasörü tanımıyorum.");
    const QString name = QFileInfo(*path).fileName();
    const bool approved = co_await env_.tools.approved(
        core::localized("Klasörü aç"), core::localized("%1 dosya yöneticisinde açılacak.").arg(name), cancellation);
    if (!self) co_return kDeclined;
    if (!approved) co_return kDeclined;
    const bool opened = co_await env_.tools.openFolder(*path);
    if (!self || !opened) co_return QStringLiteral("Klasör açılamadı.");
    co_return name + QStringLiteral(" açıldı.");
}

QCoro::Task<QString> ZiboLiveSession::openUrl(std::optional<QString> address, std::optional<QString> browser,
                                              core::CancellationToken cancellation) {
    const QPointer<ZiboLiveSession> self(this);
    if (!address) co_return kHttpsOnly;
    const QUrl url(*address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != u"https" || url.host().isEmpty()) co_return kHttpsOnly;
    const QString host = url.host();
    const bool approved = co_await env_.tools.approved(
        core::localized("Sayfayı aç"), core::localized("%1 tarayıcında açılacak.").arg(host), cancellation);
    if (!self) co_return kDeclined;
    if (!approved) co_return kDeclined;
    const std::optional<LiveTools::Browser> chosen = env_.tools.chooseBrowser(browser);
    const bool opened = co_await env_.tools.openUrl(url, chosen);
    if (!self || !opened) co_return QStringLiteral("Tarayıcı açılamadı.");
    watchScreenAfterOpening();
    co_return host + u' ' + (chosen ? chosen->name : QStringLiteral("varsayılan tarayıcıda")) +
        QStringLiteral(" açıldı.");
}

QCoro::Task<QString> ZiboLiveSession::lookAtScreen() {
    const QPointer<ZiboLiveSession> self(this);
    LiveTools::Picture picture;
    try {
        picture = co_await env_.tools.capture();
    } catch (const LiveToolFailure& failure) {
        co_return QStringLiteral("Ekrana bakamadım: ") + failure.text();
    }
    if (!self) co_return QString();
    lastScreenData_ = picture.base64;
    sendPicture(QStringLiteral("Öndeki pencere: ") + picture.name, picture);
    co_return QStringLiteral(
        "Ekran görüntüsü sohbete eklendi. Kullanıcı ekranda ne olduğunu sormadıysa anlatma; kısaca ne yapmak "
        "istediğini sor. Sorduysa tek cümleyle özetle.");
}

QCoro::Task<QString> ZiboLiveSession::remember(QString content) {
    const QPointer<ZiboLiveSession> self(this);
    const QString text = content.trimmed();
    if (text.isEmpty()) co_return QStringLiteral("Nothing to remember; ask the user what to keep.");
    const bool saved = co_await env_.tools.remember(text);
    if (saved) co_return QStringLiteral("Saved to memory: ") + text;
    const QString error = self ? env_.tools.memoryError().value_or(QString()) : QString();
    co_return QStringLiteral("Could not save it: ") + (error.isEmpty() ? QStringLiteral("unknown error") : error) +
        QStringLiteral(". Tell the user briefly.");
}

QString ZiboLiveSession::takeNote(const QString& text) {
    const QString note = text.trimmed();
    if (note.isEmpty()) return QStringLiteral("The note was empty; ask what to write.");
    if (env_.tools.appendMeetingNote(note)) return QStringLiteral("Added to the meeting notes.");
    return QStringLiteral(
        "No meeting is being recorded, so there is nowhere to add the note. Tell the user notes live inside a Zibo "
        "Meet recording and they can start one.");
}

QString ZiboLiveSession::currentTime() const {
    const QString zone = env_.neighbours.timeZone();
    const QDateTime now = env_.clock.now().toTimeZone(QTimeZone(zone.toUtf8()));
    // The application's language decides, never the process locale (under C it would add seconds).
    const QLocale locale = env_.neighbours.applicationLanguage() == u"tr"
                               ? QLocale(QLocale::Turkish, QLocale::Turkey)
                               : QLocale(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("Now: ") + locale.toString(now.date(), QStringLiteral("dddd d MMMM yyyy")) + u' ' +
           locale.toString(now.time(), QLocale::ShortFormat) + QStringLiteral(" (") + zone +
           QStringLiteral("). Say only what was asked.");
}

QCoro::Task<QString> ZiboLiveSession::uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                               core::CancellationToken cancellation) {
    const QPointer<ZiboLiveSession> self(this);
    const bool setText = action == u"set_text";
    if (setText && taskContext_.mode == ZiboVoiceTaskContext::Mode::dictation && taskContext_.text) {
        const QString target = taskContext_.target.value_or(QString());
        if (!target.isEmpty()) {
            const QString front = frontApplicationName().value_or(QString());
            if (!core::foldedContains(front, target))
                co_return QStringLiteral("Dictation target is ") + target + QStringLiteral(", but ") + front +
                    QStringLiteral(
                        " is in front. No text was entered. Switch to the saved target or ask the user "
                        "to clarify.");
        }
        text = *taskContext_.text;
        submit = taskContext_.sendRequested;
    }
    const QString result = co_await env_.tools.uiAction(id, std::move(action), std::move(text), submit, std::move(name),
                                                        std::move(cancellation));
    if (self && setText && result.startsWith(u"Typed")) taskContext_.clear();
    co_return result;
}

}  // namespace tavlo::voice::live
