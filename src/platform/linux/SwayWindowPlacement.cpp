#include "platform/linux/SwayWindowPlacement.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocalSocket>
#include <QWindow>

#include "core/Logging.h"
#include "platform/linux/LogicalPixels.h"
#include "platform/linux/SwayIpc.h"
#include "platform/linux/SwayWorkArea.h"

namespace tavlo::platform {
namespace {

// `frame` (device pixels) moved the least that puts it whole within `area`, where it fits.
QRect within(QRect frame, const QRect& area) {
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    return frame;
}

}  // namespace

SwayWindowPlacement& SwayWindowPlacement::shared() {
    static SwayWindowPlacement placement;
    return placement;
}

void SwayWindowPlacement::hold(QWindow& window, const QRect& frame) {
    if (qEnvironmentVariableIsEmpty("SWAYSOCK")) return;
    if (!held_.contains(&window)) {
        const auto moved = [this, &window] { putBack(window); };
        connect(&window, &QWindow::xChanged, this, moved);
        connect(&window, &QWindow::yChanged, this, moved);
        connect(&window, &QObject::destroyed, this, [this, gone = &window] { held_.remove(gone); });
    }
    held_.insert(&window, frame);
    putBack(window);
}

void SwayWindowPlacement::putBack(QWindow& window) {
    // sway manages the window only once it is mapped; its first place then comes as a move too.
    if (!window.isVisible()) return;
    const QRect frame = held_.value(&window);
    QRect place(devicePosition(frame.topLeft()).toPoint(), frame.size() * window.devicePixelRatio());
    if (const auto area = swayWorkArea(place.center())) place = within(place, *area);
    if (devicePosition(window.position()).toPoint() == place.topLeft()) return;
    QLocalSocket sway;
    if (!swayIpc::connect(sway)) return;
    const QString command =
        QStringLiteral("[id=%1] move absolute position %2 %3").arg(window.winId()).arg(place.x()).arg(place.y());
    const QJsonObject answer = swayIpc::ask(sway, swayIpc::kRunCommand, command.toUtf8()).array().at(0).toObject();
    if (!answer[QStringLiteral("success")].toBool())
        qCWarning(lcPlatform) << "sway did not move the window back to its place:" << command
                              << answer[QStringLiteral("error")].toString();
}

}  // namespace tavlo::platform
