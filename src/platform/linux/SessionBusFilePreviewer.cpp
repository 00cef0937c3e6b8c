#include "platform/linux/SessionBusFilePreviewer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QPointer>
#include <QUrl>

#include "core/Logging.h"

namespace tavlo::platform {
namespace {

constexpr int kAnswerTimeoutMs = 5000;

// The previewers in the order they are asked; each takes the file's URI, the
// parent window (none here) and whether a second call closes the preview.
QList<QDBusMessage> showFileCalls(const QString& uri) {
    QDBusMessage current = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.NautilusPreviewer2"), QStringLiteral("/org/gnome/NautilusPreviewer2"),
        QStringLiteral("org.gnome.NautilusPreviewer2"), QStringLiteral("ShowFile"));
    current << uri << QString() << false;
    QDBusMessage older = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.NautilusPreviewer"), QStringLiteral("/org/gnome/NautilusPreviewer"),
        QStringLiteral("org.gnome.NautilusPreviewer"), QStringLiteral("ShowFile"));
    older << uri << 0 << false;
    return {current, older};
}

void askInTurn(QList<QDBusMessage> calls, QPointer<QObject> context, std::function<void(bool)> completion) {
    if (calls.isEmpty()) {
        completion(false);
        return;
    }
    const QDBusMessage call = calls.takeFirst();
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kAnswerTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, calls = std::move(calls), context, completion = std::move(completion),
                      service = call.service()]() mutable {
                         watcher->deleteLater();
                         if (!context) return;
                         if (!watcher->isError()) {
                             completion(true);
                             return;
                         }
                         qCInfo(lcPlatform) << service << "does not preview:" << watcher->error().name();
                         askInTurn(std::move(calls), context, std::move(completion));
                     });
}

}  // namespace

SessionBusFilePreviewer& SessionBusFilePreviewer::shared() {
    static SessionBusFilePreviewer previewer;
    return previewer;
}

void SessionBusFilePreviewer::preview(const QString& path, QObject* context, std::function<void(bool)> completion) {
    askInTurn(showFileCalls(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)), QPointer<QObject>(context),
              std::move(completion));
}

}  // namespace tavlo::platform
