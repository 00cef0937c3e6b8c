#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "assistant/AssistantRequests.h"
#include "assistant/ZiboAssistantResponse.h"
#include "core/StrictJson.h"

namespace tavlo::test {
namespace {

using assistant::ZiboAssistantAttachment;
using assistant::ZiboAssistantResponse;

QJsonObject validReply() {
    return QJsonDocument::fromJson(R"({
        "runId": "srv", "step": 3, "reply": "", "extra": "ignored",
        "calls": [
            {"id": "1", "name": "computer", "arguments": "{}", "unknown": 1,
             "actions": [{"type": "click", "x": 12, "y": 4.5},
                         {"type": "wait"},
                         {"type": "drag", "path": [{"x": 1, "y": 2}], "keys": ["ctrl", "c"], "button": null}]},
            {"id": "2", "name": "read_ui", "arguments": "not json", "actions": null},
            {"id": "3", "name": "read_ui", "arguments": "", "actions": []}
        ],
        "sources": [{"title": "T", "url": "not a url", "more": true}]
    })")
        .object();
}

QByteArray bytes(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

TEST(WireRecords, ARepliesFieldsDecodeAndUnknownKeysAreIgnored) {
    const ZiboAssistantResponse reply = ZiboAssistantResponse::decode(bytes(validReply()));
    EXPECT_EQ(reply.runId, "srv");
    EXPECT_EQ(reply.step, 3);
    ASSERT_EQ(reply.calls.size(), 3);
    ASSERT_TRUE(reply.calls[0].actions.has_value());
    const auto& actions = *reply.calls[0].actions;
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0].x, 12.0);
    EXPECT_EQ(actions[0].y, 4.5);
    EXPECT_EQ(actions[1].type, "wait");
    EXPECT_FALSE(actions[1].x || actions[1].y || actions[1].button || actions[1].text || actions[1].keys ||
                 actions[1].direction || actions[1].pixels || actions[1].scroll_x || actions[1].scroll_y ||
                 actions[1].path);
    EXPECT_EQ(actions[2].path->at(0).y, 2.0);
    EXPECT_EQ(*actions[2].keys, (QStringList{"ctrl", "c"}));
    EXPECT_FALSE(actions[2].button.has_value());
    // null and absent both give no action list; an empty array is an empty list.
    EXPECT_FALSE(reply.calls[1].actions.has_value());
    ASSERT_TRUE(reply.calls[2].actions.has_value());
    EXPECT_TRUE(reply.calls[2].actions->isEmpty());
    EXPECT_EQ(reply.calls[1].arguments, "not json");
    ASSERT_EQ(reply.sources.size(), 1);
    EXPECT_EQ(reply.sources[0].url, "not a url");
}

TEST(WireRecords, AWrongValueAnywhereFailsTheWholeReply) {
    const auto withCall = [](const QString& key, const QJsonValue& value) {
        QJsonObject reply = validReply();
        QJsonArray calls = reply["calls"].toArray();
        QJsonObject first = calls[0].toObject();
        first[key] = value;
        calls[0] = first;
        reply["calls"] = calls;
        return reply;
    };
    const auto withAction = [&](const QString& key, const QJsonValue& value) {
        QJsonObject action{{"type", "click"}};
        action[key] = value;
        return withCall("actions", QJsonArray{action});
    };
    const auto without = [](const QString& key) {
        QJsonObject reply = validReply();
        reply.remove(key);
        return reply;
    };
    const auto with = [](const QString& key, const QJsonValue& value) {
        QJsonObject reply = validReply();
        reply[key] = value;
        return reply;
    };
    const QList<std::pair<const char*, QJsonObject>> cases{
        {"no calls", without("calls")},
        {"no sources", without("sources")},
        {"null sources", with("sources", QJsonValue::Null)},
        {"no runId", without("runId")},
        {"fractional step", with("step", 3.5)},
        {"step as text", with("step", "3")},
        {"arguments as object", withCall("arguments", QJsonObject{{"query", "x"}})},
        {"actions as object", withCall("actions", QJsonObject{})},
        {"x as text", withAction("x", "12")},
        {"optional button as number", withAction("button", 1)},
        {"keys with a number", withAction("keys", QJsonArray{"a", 1})},
        {"path point without y", withAction("path", QJsonArray{QJsonObject{{"x", 1}}})},
        {"call that is no object", with("calls", QJsonArray{"read_ui"})},
        {"source without url", with("sources", QJsonArray{QJsonObject{{"title", "T"}}})},
    };
    for (const auto& [name, reply] : cases) {
        EXPECT_THROW(ZiboAssistantResponse::decode(bytes(reply)), core::JsonDecodeError) << name;
    }
    EXPECT_THROW(ZiboAssistantResponse::decode("[]"), core::JsonDecodeError);
    EXPECT_THROW(ZiboAssistantResponse::decode("not json"), core::JsonDecodeError);
}

TEST(WireRecords, AttachmentsAndRequestBodies) {
    const QJsonObject coded{{"name", "a.pdf"}, {"mime", "application/pdf"}, {"data", "JVBERg=="}};
    const ZiboAssistantAttachment first = ZiboAssistantAttachment::fromJson(coded);
    const ZiboAssistantAttachment second = ZiboAssistantAttachment::fromJson(coded);
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.body(), coded);
    EXPECT_THROW(ZiboAssistantAttachment::fromJson(QJsonObject{{"name", "a"}, {"mime", "text/plain"}}),
                 core::JsonDecodeError);

    const QJsonObject start = assistant::startBody("ID", "m", "Europe/Istanbul", {}, true, false);
    EXPECT_EQ(start["attachments"], QJsonArray());
    EXPECT_EQ(start.size(), 6);
    const QJsonObject step = assistant::stepBody("ID", 9, QJsonArray{QJsonObject{{"callId", "c"}, {"text", ""}}});
    EXPECT_EQ(step,
              (QJsonObject{
                  {"runId", "ID"}, {"step", 9}, {"outputs", QJsonArray{QJsonObject{{"callId", "c"}, {"text", ""}}}}}));
    EXPECT_EQ(assistant::cancelPath("ID"), "/api/assistant/ID");
}

}  // namespace
}  // namespace tavlo::test
