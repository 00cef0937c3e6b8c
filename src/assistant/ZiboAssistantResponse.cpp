#include "assistant/ZiboAssistantResponse.h"

#include <functional>

#include "core/StrictJson.h"

namespace tavlo::assistant {
namespace {

using core::JsonDecodeError;
using core::JsonObjectReader;

// Each element must be an object; `decode` reads it with a reader whose errors
// carry the element's path.
template <typename T>
QList<T> decodeObjects(const QJsonArray& array, const QString& path,
                       const std::function<T(const JsonObjectReader&)>& decode) {
    QList<T> result;
    result.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString elementPath = QStringLiteral("%1[%2]").arg(path).arg(i);
        if (!array.at(i).isObject()) throw JsonDecodeError(elementPath + QStringLiteral(": expected object"));
        result.append(decode(JsonObjectReader(array.at(i).toObject(), elementPath)));
    }
    return result;
}

ZiboComputerPoint decodePoint(const JsonObjectReader& reader) {
    return {reader.number(QStringLiteral("x")), reader.number(QStringLiteral("y"))};
}

ZiboComputerAction decodeAction(const JsonObjectReader& reader) {
    ZiboComputerAction action;
    action.type = reader.string(QStringLiteral("type"));
    action.x = reader.optionalNumber(QStringLiteral("x"));
    action.y = reader.optionalNumber(QStringLiteral("y"));
    action.button = reader.optionalString(QStringLiteral("button"));
    action.text = reader.optionalString(QStringLiteral("text"));
    action.keys = reader.optionalStringList(QStringLiteral("keys"));
    action.direction = reader.optionalString(QStringLiteral("direction"));
    action.pixels = reader.optionalNumber(QStringLiteral("pixels"));
    action.scroll_x = reader.optionalNumber(QStringLiteral("scroll_x"));
    action.scroll_y = reader.optionalNumber(QStringLiteral("scroll_y"));
    if (const auto path = reader.optionalArray(QStringLiteral("path"))) {
        action.path = decodeObjects<ZiboComputerPoint>(*path, reader.pathOf(QStringLiteral("path")), decodePoint);
    }
    return action;
}

ZiboAssistantCall decodeCall(const JsonObjectReader& reader) {
    ZiboAssistantCall call;
    call.id = reader.string(QStringLiteral("id"));
    call.name = reader.string(QStringLiteral("name"));
    call.arguments = reader.string(QStringLiteral("arguments"));
    if (const auto actions = reader.optionalArray(QStringLiteral("actions"))) {
        call.actions =
            decodeObjects<ZiboComputerAction>(*actions, reader.pathOf(QStringLiteral("actions")), decodeAction);
    }
    return call;
}

ZiboAssistantResponse::Source decodeSource(const JsonObjectReader& reader) {
    return {reader.string(QStringLiteral("title")), reader.string(QStringLiteral("url"))};
}

}  // namespace

ZiboAssistantResponse ZiboAssistantResponse::decode(const QByteArray& body) {
    const JsonObjectReader reader(core::requireObject(core::parseJsonStrict(body)));
    ZiboAssistantResponse response;
    response.runId = reader.string(QStringLiteral("runId"));
    response.step = reader.int64(QStringLiteral("step"));
    response.reply = reader.string(QStringLiteral("reply"));
    response.calls =
        decodeObjects<ZiboAssistantCall>(reader.array(QStringLiteral("calls")), QStringLiteral("calls"), decodeCall);
    response.sources =
        decodeObjects<Source>(reader.array(QStringLiteral("sources")), QStringLiteral("sources"), decodeSource);
    return response;
}

}  // namespace tavlo::assistant
