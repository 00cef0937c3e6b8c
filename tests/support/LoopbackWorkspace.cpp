#include "support/LoopbackWorkspace.h"

#include <QJsonDocument>

namespace tavlo::test {

LoopbackWorkspace::LoopbackWorkspace(LoopbackHttpServer& server) : server_(server) {
    for (const QByteArray& method : {QByteArrayLiteral("GET"), QByteArrayLiteral("PUT")})
        server_.route(method, kPath, [this](const RecordedRequest& request) { return play(request); });
}

void LoopbackWorkspace::storeElsewhere(const QString& token, const QJsonObject& snapshot) {
    Layout& layout = layouts_[token];
    layout.revision += 1;
    layout.snapshot = snapshot;
}

void LoopbackWorkspace::interceptNext(const QByteArray& method, Interception interception) {
    interceptions_[method].append(std::move(interception));
}

Response LoopbackWorkspace::play(const RecordedRequest& request) {
    QList<Interception>& waiting = interceptions_[request.method];
    if (!waiting.isEmpty()) {
        const Interception interception = waiting.takeFirst();
        if (std::optional<Response> answer = interception(request)) return *answer;
    }
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("Bearer ") || authorization.size() == 7)
        return Response::json(401, QJsonObject{{"message", "no session"}});
    const QString token = QString::fromUtf8(authorization.mid(7));
    return request.method == "PUT" ? store(token, request) : fetch(token);
}

Response LoopbackWorkspace::fetch(const QString& token) const {
    const Layout layout = layouts_.value(token);
    QJsonObject reply{{"revision", layout.revision}};
    if (layout.snapshot) reply.insert("snapshot", *layout.snapshot);
    return Response::json(200, reply);
}

Response LoopbackWorkspace::store(const QString& token, const RecordedRequest& request) {
    const QJsonDocument body = QJsonDocument::fromJson(request.body);
    const QJsonValue revision = body.object().value("revision");
    const QJsonValue snapshot = body.object().value("snapshot");
    if (!body.isObject() || !revision.isDouble() || !snapshot.isObject())
        return Response::json(400, QJsonObject{{"message", "revision and snapshot required"}});
    Layout& layout = layouts_[token];
    if (revision.toInteger(-1) != layout.revision)
        return Response::json(409, QJsonObject{{"message", "conflict"}, {"revision", layout.revision}});
    layout.revision += 1;
    layout.snapshot = snapshot.toObject();
    return Response::json(200, QJsonObject{{"revision", layout.revision}});
}

}  // namespace tavlo::test
