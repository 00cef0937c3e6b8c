#include "meetings/MeetingServices.h"

#include "server/MokuWorkspaceAPI.h"

namespace tavlo::meetings {

MeetingRequest workspaceMeetingRequest() {
    return [](QString path, QString method, std::optional<QJsonObject> json, std::optional<QByteArray> audio) {
        return server::MokuWorkspaceAPI::shared().request(std::move(path), std::move(method), std::move(json),
                                                          std::move(audio));
    };
}

}  // namespace tavlo::meetings
