#include "platform/linux/SwayWorkArea.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QtEndian>

namespace tavlo::platform {
namespace {

constexpr int kLongestAnswerMs = 500;
constexpr QByteArrayView kMagic = "i3-ipc";
constexpr quint32 kGetWorkspaces = 1;
constexpr quint32 kGetOutputs = 3;

// One request of sway's IPC and the JSON of its answer; empty without one.
QJsonArray ask(QLocalSocket& sway, quint32 type) {
    QByteArray request = kMagic.toByteArray();
    request.append(4, '\0');
    request.append(reinterpret_cast<const char*>(&type), 4);
    if (sway.write(request) != request.size()) return {};
    const qsizetype header = kMagic.size() + 8;
    QByteArray answer;
    while (answer.size() < header ||
           answer.size() < header + qFromUnaligned<quint32>(answer.constData() + kMagic.size())) {
        if (!sway.waitForReadyRead(kLongestAnswerMs)) return {};
        answer += sway.readAll();
    }
    return QJsonDocument::fromJson(answer.mid(header)).array();
}

QRect rectOf(const QJsonValue& node) {
    const QJsonObject rect = node[QStringLiteral("rect")].toObject();
    return {rect[QStringLiteral("x")].toInt(), rect[QStringLiteral("y")].toInt(), rect[QStringLiteral("width")].toInt(),
            rect[QStringLiteral("height")].toInt()};
}

}  // namespace

std::optional<QRect> swayWorkArea(QPoint point) {
    const QString socket = qEnvironmentVariable("SWAYSOCK");
    if (socket.isEmpty()) return std::nullopt;
    QLocalSocket sway;
    sway.connectToServer(socket);
    if (!sway.waitForConnected(kLongestAnswerMs)) return std::nullopt;
    QString workspace;
    for (const QJsonValue output : ask(sway, kGetOutputs))
        if (rectOf(output).contains(point)) workspace = output[QStringLiteral("current_workspace")].toString();
    if (workspace.isEmpty()) return std::nullopt;
    for (const QJsonValue each : ask(sway, kGetWorkspaces))
        if (each[QStringLiteral("name")].toString() == workspace) return rectOf(each);
    return std::nullopt;
}

}  // namespace tavlo::platform
