#include "assistant/tools/TargetWindow.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QtConcurrent>

#include "assistant/AttachmentReader.h"
#include "assistant/ToolHandlers.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "core/Localization.h"
#include "core/Text.h"
#include "platform/WindowCapture.h"

namespace tavlo::assistant::tools {
namespace {

bool largeEnough(const platform::DesktopWindow& window) {
    return window.bounds && window.bounds->width() >= TargetWindow::kMinimumWidth &&
           window.bounds->height() >= TargetWindow::kMinimumHeight;
}

TargetWindow::Window valueOf(const platform::DesktopWindow& window) {
    return {window.id, *window.bounds, windowTitle(window)};
}

// Not a lambda inside the coroutine: GCC 12 loses captures of coroutine locals.
QFuture<QImage> captureOnPool(platform::WindowCapture* capture, quint32 window) {
    return QtConcurrent::run([capture, window] { return capture->capture(window); });
}

}  // namespace

QString windowTitle(const platform::DesktopWindow& window) {
    const QString owner = window.applicationClass.isEmpty() ? core::localized("Pencere") : window.applicationClass;
    const QString name = window.title.trimmed();
    if (name.isEmpty() || name == owner) return owner;
    return owner + QStringLiteral(" — ") + core::graphemePrefix(name, 80);
}

TargetWindow::TargetWindow(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

void TargetWindow::follow() {
    noteActiveWindow();
    disconnect(follower_);
    follower_ = connect(&services_.activeWindow, &platform::ActiveWindowWatch::activeWindowChanged, this,
                        [this] { noteActiveWindow(); });
}

void TargetWindow::noteActiveWindow() {
    const quint32 active = services_.activeWindow.activeWindow();
    if (active == 0 || active == lastActive_) return;
    lastActive_ = active;
    for (const platform::DesktopWindow& window : services_.desktop.onScreenWindows()) {
        if (window.id != active) continue;
        // Ordinary application windows only: no panels, docks or kept-above helpers.
        if (window.pid > 0 && window.pid != services_.ownPid && window.layer == 0) targetPID_ = window.pid;
        return;
    }
}

std::optional<TargetWindow::Window> TargetWindow::window(std::optional<qint64> pid) const {
    if (!pid) return std::nullopt;
    QList<platform::DesktopWindow> kept;
    for (const platform::DesktopWindow& window : services_.desktop.onScreenWindows()) {
        if (window.pid != *pid || window.layer != 0 || !largeEnough(window)) continue;
        if (window.opacity && *window.opacity <= kMinimumOpacity) continue;
        kept.append(window);
    }
    if (kept.isEmpty()) return std::nullopt;
    // The focused window of the application, when it is among them.
    const quint32 active = services_.desktop.activeWindow();
    for (const platform::DesktopWindow& window : kept) {
        if (window.id == active) return valueOf(window);
    }
    const platform::DesktopWindow* largest = &kept.first();
    for (const platform::DesktopWindow& window : kept) {
        const auto area = [](const platform::DesktopWindow& w) {
            return qint64(w.bounds->width()) * w.bounds->height();
        };
        if (area(window) > area(*largest)) largest = &window;
    }
    return valueOf(*largest);
}

std::optional<TargetWindow::Window> TargetWindow::targetWindow() {
    if (auto found = window(targetPID_)) return found;
    for (const platform::DesktopWindow& window : services_.desktop.onScreenWindows()) {
        if (window.pid <= 0 || window.pid == services_.ownPid || window.layer != 0 || !largeEnough(window)) continue;
        targetPID_ = window.pid;
        return this->window(window.pid);
    }
    return std::nullopt;
}

std::optional<QString> TargetWindow::applicationOf(qint64 pid) const {
    for (const platform::DesktopWindow& window : services_.desktop.onScreenWindows()) {
        if (window.pid == pid) return window.applicationClass;
    }
    return std::nullopt;
}

QCoro::Task<AssistantTools::Capture> TargetWindow::capture() {
    if (!services_.screenEnabled()) refuse("Ekran yardımı kapalı. Gizlilik ve İzinler’den açabilirsin.");
    const std::optional<Window> target = targetWindow();
    if (!target) refuse("Okunacak pencere bulunamadı. Önce ilgili uygulamaya, sonra Zibo’ya dön.");
    const std::optional<qint64> pid = targetPID_;

    ZiboScreenAura& glow = services_.glow;
    glow.beginConversation(target->bounds);
    const QPointer<TargetWindow> self(this);
    AssistantTools::Capture result;
    try {
        const QImage image = co_await captureOnPool(&services_.capture, target->number);
        if (image.isNull()) refuse("Pencere artık görünür değil.");
        const QString name =
            core::graphemePrefix(core::localized("%1 · Ekran").arg(core::graphemePrefix(target->title, 180)), 200);
        result.image = imageAttachment(image, name);
        result.pixelSize = attachmentImageSize(image.size());
    } catch (...) {
        glow.end();
        throw;
    }
    if (self) {
        captured_ = Captured{target->number, pid, target->bounds, result.pixelSize};
    }
    co_return result;
}

}  // namespace tavlo::assistant::tools
