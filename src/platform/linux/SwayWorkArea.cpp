#include "platform/linux/SwayWorkArea.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocalSocket>

#include "platform/linux/SwayIpc.h"

namespace tavlo::platform {
namespace {

QRect rectOf(const QJsonValue& node) {
    const QJsonObject rect = node[QStringLiteral("rect")].toObject();
    return {rect[QStringLiteral("x")].toInt(), rect[QStringLiteral("y")].toInt(), rect[QStringLiteral("width")].toInt(),
            rect[QStringLiteral("height")].toInt()};
}

}  // namespace

std::optional<QRect> swayWorkArea(QPoint point) {
    QLocalSocket sway;
    if (!swayIpc::connect(sway)) return std::nullopt;
    QString workspace;
    for (const QJsonValue output : swayIpc::ask(sway, swayIpc::kGetOutputs).array())
        if (rectOf(output).contains(point)) workspace = output[QStringLiteral("current_workspace")].toString();
    if (workspace.isEmpty()) return std::nullopt;
    for (const QJsonValue each : swayIpc::ask(sway, swayIpc::kGetWorkspaces).array())
        if (each[QStringLiteral("name")].toString() == workspace) return rectOf(each);
    return std::nullopt;
}

}  // namespace tavlo::platform
