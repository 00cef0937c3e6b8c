#include "platform/linux/SwayIpc.h"

#include <QLocalSocket>
#include <QtEndian>

namespace tavlo::platform::swayIpc {
namespace {

constexpr int kLongestAnswerMs = 500;
constexpr QByteArrayView kMagic = "i3-ipc";

}  // namespace

bool connect(QLocalSocket& sway) {
    const QString socket = qEnvironmentVariable("SWAYSOCK");
    if (socket.isEmpty()) return false;
    sway.connectToServer(socket);
    return sway.waitForConnected(kLongestAnswerMs);
}

QJsonDocument ask(QLocalSocket& sway, quint32 type, QByteArrayView payload) {
    QByteArray request = kMagic.toByteArray();
    const auto length = quint32(payload.size());
    request.append(reinterpret_cast<const char*>(&length), 4);
    request.append(reinterpret_cast<const char*>(&type), 4);
    request.append(payload);
    if (sway.write(request) != request.size()) return {};
    const qsizetype header = kMagic.size() + 8;
    QByteArray answer;
    while (answer.size() < header ||
           answer.size() < header + qFromUnaligned<quint32>(answer.constData() + kMagic.size())) {
        if (!sway.waitForReadyRead(kLongestAnswerMs)) return {};
        answer += sway.readAll();
    }
    return QJsonDocument::fromJson(answer.mid(header));
}

}  // namespace tavlo::platform::swayIpc
