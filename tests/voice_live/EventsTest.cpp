#include <gtest/gtest.h>

#include <QJsonDocument>

#include "voice/live/RealtimeEvents.h"

namespace tavlo::voice::live {
namespace {

QJsonObject json(const char* text) {
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(text, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return object;
}

// Each client event exactly as the service reads it.
TEST(EventsTest, ClientEventsAreExact) {
    const QList<std::pair<QJsonObject, const char*>> cases{
        {events::sessionConfiguration(QStringLiteral("tr")),
         R"({"type":"session.update","session":{"type":"realtime","audio":{
            "input":{"format":{"type":"audio/pcm","rate":24000},
                     "turn_detection":{"type":"semantic_vad","eagerness":"low","interrupt_response":true,"create_response":false},
                     "transcription":{"model":"gpt-transcribe","language":"tr"},
                     "noise_reduction":{"type":"near_field"}},
            "output":{"format":{"type":"audio/pcm","rate":24000}}}}})"},
        {events::sessionConfiguration(std::nullopt),
         R"({"type":"session.update","session":{"type":"realtime","audio":{
            "input":{"format":{"type":"audio/pcm","rate":24000},
                     "turn_detection":{"type":"semantic_vad","eagerness":"low","interrupt_response":true,"create_response":false},
                     "transcription":{"model":"gpt-transcribe"},
                     "noise_reduction":{"type":"near_field"}},
            "output":{"format":{"type":"audio/pcm","rate":24000}}}}})"},
        {events::transcriptionUpdate(QStringLiteral("en")),
         R"({"type":"session.update","session":{"type":"realtime","audio":{"input":{"transcription":{"model":"gpt-transcribe","language":"en"}}}}})"},
        {events::contextItem(QStringLiteral("ctx1"), QStringLiteral("state")),
         R"({"type":"conversation.item.create","item":{"id":"ctx1","type":"message","role":"system","content":[{"type":"input_text","text":"state"}]}})"},
        {events::itemDelete(QStringLiteral("ctx1")), R"({"type":"conversation.item.delete","item_id":"ctx1"})"},
        {events::responseCreate(), R"({"type":"response.create"})"},
        {events::responseCancel(), R"({"type":"response.cancel"})"},
        {events::functionCallOutput(QStringLiteral("c1"), QStringLiteral("done")),
         R"({"type":"conversation.item.create","item":{"type":"function_call_output","call_id":"c1","output":"done"}})"},
        {events::audioAppend(QByteArray("\x01\x00\xff\x7f", 4)),
         R"({"type":"input_audio_buffer.append","audio":"AQD/fw=="})"},
        {events::truncate(QStringLiteral("item_1"), 600),
         R"({"type":"conversation.item.truncate","item_id":"item_1","content_index":0,"audio_end_ms":600})"},
        {events::screenOffNote(QStringLiteral("no permission")),
         R"({"type":"conversation.item.create","item":{"type":"message","role":"system","content":[{"type":"input_text",
            "text":"Screen watching is OFF for this conversation (no permission). You do not see the screen: never describe it; use read_ui, or tell the user how to turn screen help on if they ask about the screen."}]}})"},
    };
    for (const auto& [event, expected] : cases) EXPECT_EQ(event, json(expected)) << expected;
    // Compact: no white space between the tokens.
    EXPECT_EQ(events::serialize(events::responseCreate()), R"({"type":"response.create"})");
}

TEST(EventsTest, TheAppsToolComesFirstAndTheRulesFollowTheServersInstructions) {
    const QJsonArray server{QJsonObject{{"name", "A"}}, QJsonObject{{"name", "B"}}};
    const QJsonArray tools = events::toolsUpdate(server).value("session").toObject().value("tools").toArray();
    ASSERT_EQ(tools.size(), 3);
    EXPECT_EQ(tools[0].toObject(), events::beginDictationTool());
    EXPECT_EQ(tools[1]["name"], "A");
    EXPECT_EQ(tools[2]["name"], "B");
    EXPECT_EQ(events::toolsUpdate(server).value("session").toObject().value("type"), "realtime");
    EXPECT_EQ(events::beginDictationTool(), json(R"({"type":"function","name":"begin_dictation",
        "description":"Remember the requested target for the next spoken text. Call when the user asks to dictate or write something but has not supplied the text. This persists until typing is verified or the user cancels.",
        "parameters":{"type":"object","properties":{"target":{"type":"string"},"send":{"type":"boolean"}},"required":["target","send"]}})"));

    const QString instructions =
        events::instructionsUpdate("Be kind.").value("session").toObject().value("instructions").toString();
    EXPECT_EQ(instructions, "Be kind.\n\n" + events::kSpokenReplyRules);
    EXPECT_EQ(events::kSpokenReplyRules.count('\n'), 6);
    EXPECT_TRUE(events::kSpokenReplyRules.startsWith("Voice conversation rules, apply to every turn:\n- Answer only"));
    EXPECT_TRUE(events::kSpokenReplyRules.endsWith("Do not read or summarize them unless asked."));
}

TEST(EventsTest, TheAddressEncodesTheModelAndRefusesPlainSocketsElsewhere) {
    const auto address = [](const char* origin, const QString& model) {
        const auto url = events::realtimeAddress(QUrl(origin), model);
        return url ? url->toString(QUrl::FullyEncoded) : QStringLiteral("none");
    };
    EXPECT_EQ(address("wss://api.example.com", "gpt-realtime"), "wss://api.example.com/v1/realtime?model=gpt-realtime");
    // The model cannot add query items or a fragment of its own.
    EXPECT_EQ(address("wss://api.example.com", "a&key=1#x y/ğ"),
              "wss://api.example.com/v1/realtime?model=a%26key%3D1%23x%20y%2F%C4%9F");
    EXPECT_EQ(address("ws://127.0.0.1:4000", "m"), "ws://127.0.0.1:4000/v1/realtime?model=m");
    EXPECT_EQ(address("ws://localhost:4000", "m"), "ws://localhost:4000/v1/realtime?model=m");
    EXPECT_EQ(address("ws://api.example.com", "m"), "none");
    EXPECT_EQ(address("https://api.example.com", "m"), "none");
    EXPECT_EQ(address("wss://user@api.example.com", "m"), "none");
    EXPECT_EQ(address("", "m"), "none");
}

}  // namespace
}  // namespace tavlo::voice::live
