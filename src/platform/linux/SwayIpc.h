#pragma once

#include <QByteArrayView>
#include <QJsonDocument>

class QLocalSocket;

namespace tavlo::platform {

// sway's IPC (i3's protocol) over the socket SWAYSOCK names: a connection, and one request with its answer.
namespace swayIpc {

constexpr quint32 kRunCommand = 0;
constexpr quint32 kGetWorkspaces = 1;
constexpr quint32 kGetOutputs = 3;

// Whether `sway` is connected to the sway that runs this session; false outside sway.
bool connect(QLocalSocket& sway);

// The JSON of sway's answer to one request; null without one within half a second.
QJsonDocument ask(QLocalSocket& sway, quint32 type, QByteArrayView payload = {});

}  // namespace swayIpc
}  // namespace tavlo::platform
