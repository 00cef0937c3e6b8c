#include "platform/linux/X11ShareableContent.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QHash>
#include <QtConcurrent>

#include "platform/linux/X11DesktopWindows.h"

namespace tavlo::platform {

X11ShareableContent::X11ShareableContent(X11DesktopWindows* windows) : windows_(windows) {}

QCoro::Task<ShareableContent> X11ShareableContent::read() {
    if (!windows_) throw ShareableContentError();
    co_return co_await readInBackground(windows_, QCoreApplication::applicationPid());
}

QFuture<ShareableContent> X11ShareableContent::readInBackground(X11DesktopWindows* windows, qint64 ownProcessId) {
    // Not a lambda inside the coroutine: GCC 12 loses captures of coroutine locals.
    return QtConcurrent::run([windows, ownProcessId] { return readNow(*windows, ownProcessId); });
}

ShareableContent X11ShareableContent::readNow(const X11DesktopWindows& windows, qint64 ownProcessId) {
    ShareableContent content;
    content.displayCount = 1;
    QHash<quint32, qint64> ownerOfWindow;
    QSet<qint64> listed;
    for (const auto& client : windows.clientWindows()) {
        if (client.pid <= 0) continue;
        ownerOfWindow.insert(client.id, client.pid);
        content.regularProcessIds.insert(client.pid);
        const QString name = client.windowClass.isEmpty() ? client.instance : client.windowClass;
        if (client.pid == ownProcessId && !content.ownBundleIdentifier) content.ownBundleIdentifier = name;
        if (listed.contains(client.pid)) continue;
        listed.insert(client.pid);
        content.applications.append({name, name, client.pid});
    }
    for (const auto& window : windows.onScreenWindows()) {
        ShareableWindow shared;
        shared.ownerProcessId = ownerOfWindow.value(window.id, 0);
        shared.layer = window.layer;
        shared.size = window.bounds ? window.bounds->size() : QSize();
        shared.onScreen = true;
        content.windows.append(shared);
    }
    return content;
}

}  // namespace tavlo::platform
