#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "core/StrictJson.h"
#include "server/MokuBrainError.h"
#include "voice/MokuVoiceCommand.h"

namespace tavlo::voice {
namespace {

using Action = MokuVoiceCommand::Action;

QJsonObject command(const QString& action, QJsonObject overrides = {}) {
    QJsonObject object{{"action", action}, {"reply", "Tamam"}, {"target", ""}, {"minutes", 0}, {"enabled", false}};
    for (auto it = overrides.begin(); it != overrides.end(); ++it) object.insert(it.key(), it.value());
    return object;
}

QByteArray bytes(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

enum class Outcome { valid, invalid, undecodable };

// The day every command of these tests is read on.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC);

Outcome outcomeOf(const QJsonObject& object) {
    try {
        MokuVoiceCommand::parse(bytes(object), kNow);
        return Outcome::valid;
    } catch (const server::MokuBrainError& error) {
        EXPECT_EQ(error.kind(), server::MokuBrainError::Kind::InvalidResponse);
        return Outcome::invalid;
    } catch (const core::JsonDecodeError&) {
        return Outcome::undecodable;
    }
}

QJsonObject schedule(const QString& title, const QString& start, std::optional<QString> end = std::nullopt) {
    QJsonObject object{{"title", title}, {"start", start}};
    if (end) object.insert("end", *end);
    return object;
}

TEST(VoiceCommandTest, DecodesEveryFieldAndTheRawValues) {
    const MokuVoiceCommand parsed = MokuVoiceCommand::parse(
        bytes(command(
            "create_event",
            {{"turnId", "t1"}, {"ignored", 3}, {"schedule", schedule("Toplantı", "2026-03-06T09:00:00+03:00")}})),
        kNow);
    EXPECT_EQ(parsed.action, Action::createEvent);
    EXPECT_EQ(parsed.reply, "Tamam");
    EXPECT_EQ(parsed.turnId, "t1");
    ASSERT_TRUE(parsed.schedule);
    EXPECT_EQ(parsed.schedule->title, "Toplantı");
    EXPECT_FALSE(parsed.schedule->end);

    const MokuVoiceCommand nulls = MokuVoiceCommand::parse(
        bytes(command("roaming", {{"turnId", QJsonValue()}, {"schedule", QJsonValue()}, {"enabled", true}})), kNow);
    EXPECT_EQ(nulls.action, Action::roaming);
    EXPECT_TRUE(nulls.enabled);
    EXPECT_FALSE(nulls.turnId);
    EXPECT_FALSE(nulls.schedule);

    for (const QString raw : {"reply", "open", "notifications", "timer", "roaming", "calendar", "cancel_timer",
                              "create_event", "create_reminder"})
        EXPECT_EQ(MokuVoiceCommand::rawValue(*MokuVoiceCommand::actionFrom(raw)), raw);
    EXPECT_FALSE(MokuVoiceCommand::actionFrom("cancelTimer"));
}

TEST(VoiceCommandTest, ValidationTable) {
    const QString reply1200(1200, 'a');
    const QString target151(151, 'b');
    const QJsonObject eventSchedule = schedule("Toplantı", "2026-03-06 09:00");
    const struct {
        const char* name;
        QJsonObject object;
        Outcome expected;
    } cases[] = {
        {"timer 0", command("timer", {{"minutes", 0}}), Outcome::invalid},
        {"timer 1", command("timer", {{"minutes", 1}}), Outcome::valid},
        {"timer 180", command("timer", {{"minutes", 180}}), Outcome::valid},
        {"timer 181", command("timer", {{"minutes", 181}}), Outcome::invalid},
        {"timer with schedule", command("timer", {{"minutes", 5}, {"schedule", eventSchedule}}), Outcome::invalid},
        {"open blank", command("open", {{"target", " \n\t "}}), Outcome::invalid},
        {"open", command("open", {{"target", "Safari"}}), Outcome::valid},
        {"open with schedule", command("open", {{"target", "Safari"}, {"schedule", eventSchedule}}), Outcome::invalid},
        {"reply 1200", command("reply", {{"reply", reply1200}}), Outcome::valid},
        {"reply 1201", command("reply", {{"reply", reply1200 + "a"}}), Outcome::invalid},
        {"reply graphemes", command("reply", {{"reply", QString(1200, 'e') + QString(200, QChar(0x301))}}),
         Outcome::valid},
        {"target 151 reply", command("reply", {{"target", target151}}), Outcome::invalid},
        {"target 151 open", command("open", {{"target", target151}}), Outcome::invalid},
        {"target 150 open", command("open", {{"target", QString(150, 'b')}}), Outcome::valid},
        {"calendar today", command("calendar", {{"target", "today"}}), Outcome::valid},
        {"calendar date", command("calendar", {{"target", "2026-03-20"}}), Outcome::valid},
        {"calendar unknown", command("calendar", {{"target", "someday"}}), Outcome::invalid},
        {"reminder without end", command("create_reminder", {{"schedule", schedule("İlaç", "2026-03-06T09:00")}}),
         Outcome::valid},
        {"reminder blank title", command("create_reminder", {{"schedule", schedule("  ", "2026-03-06T09:00")}}),
         Outcome::invalid},
        {"reminder bare date", command("create_reminder", {{"schedule", schedule("İlaç", "2026-03-06")}}),
         Outcome::invalid},
        {"create without schedule", command("create_reminder"), Outcome::invalid},
        {"event end before start",
         command("create_event", {{"schedule", schedule("A", "2026-03-06T10:00:00Z", "2026-03-06T09:00:00Z")}}),
         Outcome::invalid},
        {"event end after start",
         command("create_event", {{"schedule", schedule("A", "2026-03-06T10:00:00.250Z", "2026-03-06T11:00Z")}}),
         Outcome::valid},
        {"event title 121", command("create_event", {{"schedule", schedule(QString(121, 'x'), "2026-03-06 09:00")}}),
         Outcome::invalid},
        {"notifications with schedule", command("notifications", {{"schedule", eventSchedule}}), Outcome::invalid},
        {"cancel timer", command("cancel_timer"), Outcome::valid},
        {"unknown action", command("dance"), Outcome::undecodable},
        {"minutes as text", command("timer", {{"minutes", "5"}}), Outcome::undecodable},
        {"minutes fraction", command("timer", {{"minutes", 5.5}}), Outcome::undecodable},
        {"schedule without start", command("create_reminder", {{"schedule", QJsonObject{{"title", "A"}}}}),
         Outcome::undecodable},
    };
    for (const auto& each : cases) EXPECT_EQ(outcomeOf(each.object), each.expected) << each.name;

    QJsonObject withoutEnabled = command("reply");
    withoutEnabled.remove("enabled");
    EXPECT_EQ(outcomeOf(withoutEnabled), Outcome::undecodable);
    QJsonObject wrongCase = command("reply");
    wrongCase.remove("reply");
    wrongCase.insert("Reply", "x");
    EXPECT_EQ(outcomeOf(wrongCase), Outcome::undecodable);
    EXPECT_THROW(MokuVoiceCommand::parse("[1]", kNow), core::JsonDecodeError);
    EXPECT_THROW(MokuVoiceCommand::parse("{", kNow), core::JsonDecodeError);
}

launcher::Item item(const QString& name, const QString& type = "app", std::optional<QStringList> aliases = {}) {
    launcher::Item made(name, type);
    made.searchAliases = aliases;
    return made;
}

QStringList names(const QList<launcher::Item>& items) {
    QStringList result;
    for (const auto& each : items) result.append(each.name);
    return result;
}

TEST(VoiceCommandTest, MatchesByScoreWithTurkishFoldingAndAliases) {
    const QList<launcher::Item> items{item("Google Chrome"),      item("Notes"),          item("Notebook", "file"),
                                      item("Takvim Notu", "url"), item("—", "separator"), item("Kişiler", "folder")};
    EXPECT_EQ(names(MokuVoiceCommand::matches("KROM", items)), QStringList{"Google Chrome"});
    EXPECT_EQ(names(MokuVoiceCommand::matches("  Krom\n", items)), QStringList{"Google Chrome"});
    EXPECT_EQ(names(MokuVoiceCommand::matches("note", items)), (QStringList{"Notebook", "Notes"}));
    EXPECT_EQ(names(MokuVoiceCommand::matches("otes", items)), QStringList{"Notes"});
    EXPECT_TRUE(MokuVoiceCommand::matches("ot", items).isEmpty());
    EXPECT_TRUE(MokuVoiceCommand::matches("  ", items).isEmpty());
    EXPECT_EQ(names(MokuVoiceCommand::matches("NOTLAR", items)), QStringList{"Notes"});
    // Separators and unknown kinds never match, even by their exact name.
    EXPECT_TRUE(MokuVoiceCommand::matches("Kişiler", items).isEmpty());
    EXPECT_TRUE(MokuVoiceCommand::matches("—", items).isEmpty());
}

TEST(VoiceCommandTest, MatchesFoldedNamesAliasesAndSkipsEmptyNames) {
    const QList<launcher::Item> twins{item("Işık"), item("isik", "file"), item("Ayar")};
    QStringList bothTwins = names(MokuVoiceCommand::matches("IŞIK", twins));
    bothTwins.sort();
    EXPECT_EQ(bothTwins, (QStringList{"Işık", "isik"}));

    const QList<launcher::Item> withAliases{item("System Settings", "app", QStringList{"Sistem Ayarları"}),
                                            item("Dosyalar", "app", QStringList{"Files", "  "})};
    EXPECT_EQ(names(MokuVoiceCommand::matches("sistem ayarları", withAliases)), QStringList{"System Settings"});
    EXPECT_EQ(names(MokuVoiceCommand::matches("files", withAliases)), QStringList{"Dosyalar"});

    // A blank name or alias would be a prefix of every query.
    const QList<launcher::Item> blank{item(" ", "app"), item("Terminal", "app", QStringList{""})};
    EXPECT_TRUE(MokuVoiceCommand::matches("firefox", blank).isEmpty());
}

}  // namespace
}  // namespace tavlo::voice
