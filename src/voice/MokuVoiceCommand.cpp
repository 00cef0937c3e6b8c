#include "voice/MokuVoiceCommand.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <utility>

#include "capabilities/MokuCalendarQuestion.h"
#include "core/StrictJson.h"
#include "core/Text.h"
#include "server/MokuBrainError.h"

namespace tavlo::voice {
namespace {

using Action = MokuVoiceCommand::Action;

constexpr std::array<std::pair<Action, const char*>, 9> kRawValues{{
    {Action::reply, "reply"},
    {Action::open, "open"},
    {Action::notifications, "notifications"},
    {Action::timer, "timer"},
    {Action::roaming, "roaming"},
    {Action::calendar, "calendar"},
    {Action::cancelTimer, "cancel_timer"},
    {Action::createEvent, "create_event"},
    {Action::createReminder, "create_reminder"},
}};

bool validForAction(const MokuVoiceCommand& command, const QDateTime& now) {
    const bool noSchedule = !command.schedule.has_value();
    switch (command.action) {
        case Action::open:
            return !command.target.trimmed().isEmpty() && noSchedule;
        case Action::calendar:
            return capabilities::MokuCalendarQuestion::create(command.target, now).has_value() && noSchedule;
        case Action::timer:
            return command.minutes >= 1 && command.minutes <= 180 && noSchedule;
        case Action::createEvent:
            return command.schedule && command.schedule->valid(true);
        case Action::createReminder:
            return command.schedule && command.schedule->valid(false);
        case Action::reply:
        case Action::notifications:
        case Action::roaming:
        case Action::cancelTimer:
            return noSchedule;
    }
    return false;
}

// Case, diacritics and the dotless i ignored as Turkish has them; outer spaces dropped.
QString folded(const QString& name) {
    return core::fold(name).trimmed();
}

// Spoken names that mean an application by another name.
QString aliasedQuery(const QString& foldedName) {
    static const QHash<QString, QString> aliases{
        {QStringLiteral("chrome"), QStringLiteral("google chrome")},
        {QStringLiteral("krom"), QStringLiteral("google chrome")},
        {QStringLiteral("notlar"), QStringLiteral("notes")},
        {QStringLiteral("takvim"), QStringLiteral("calendar")},
        {QStringLiteral("ayarlar"), QStringLiteral("system settings")},
        {QStringLiteral("sistem ayarlari"), QStringLiteral("system settings")},
    };
    return aliases.value(foldedName, foldedName);
}

bool takesPart(const launcher::Item& item) {
    return item.type == launcher::item_types::kApp || item.type == launcher::item_types::kFile ||
           item.type == launcher::item_types::kUrl;
}

// 100 for an equal name, 70 for a prefix either way, 45 for a contained query
// of three or more characters. An empty name would be a prefix of every
// query, so it never takes part.
int score(const launcher::Item& item, const QString& query) {
    QStringList names{folded(item.name)};
    for (const QString& alias : item.searchAliases.value_or(QStringList())) names.append(folded(alias));
    names.removeAll(QString());
    if (names.contains(query)) return 100;
    for (const QString& name : names)
        if (name.startsWith(query) || query.startsWith(name)) return 70;
    if (core::graphemeCount(query) >= 3)
        for (const QString& name : names)
            if (name.contains(query)) return 45;
    return 0;
}

}  // namespace

QString MokuVoiceCommand::rawValue(Action action) {
    for (const auto& [each, raw] : kRawValues)
        if (each == action) return QString::fromLatin1(raw);
    return {};
}

std::optional<MokuVoiceCommand::Action> MokuVoiceCommand::actionFrom(const QString& rawValue) {
    for (const auto& [each, raw] : kRawValues)
        if (rawValue == QLatin1String(raw)) return each;
    return std::nullopt;
}

MokuVoiceCommand MokuVoiceCommand::parse(const QByteArray& json, const QDateTime& now) {
    const core::JsonObjectReader reader(core::requireObject(core::parseJsonStrict(json)));
    const QString actionText = reader.string(QStringLiteral("action"));
    const std::optional<Action> decodedAction = actionFrom(actionText);
    if (!decodedAction) throw core::JsonDecodeError(QStringLiteral("action: unknown action \"%1\"").arg(actionText));

    MokuVoiceCommand command{*decodedAction,
                             reader.string(QStringLiteral("reply")),
                             reader.string(QStringLiteral("target")),
                             reader.int64(QStringLiteral("minutes")),
                             reader.boolean(QStringLiteral("enabled")),
                             reader.optionalString(QStringLiteral("turnId")),
                             std::nullopt};
    if (const auto schedule = reader.optionalObject(QStringLiteral("schedule")))
        command.schedule = agenda::MokuSchedule::decode(*schedule);

    const bool valid = core::graphemeCount(command.reply) <= 1200 && core::graphemeCount(command.target) <= 150 &&
                       validForAction(command, now);
    if (!valid) throw server::MokuBrainError::invalidResponse();
    return command;
}

QList<launcher::Item> MokuVoiceCommand::matches(const QString& name, const QList<launcher::Item>& items) {
    const QString query = aliasedQuery(folded(name));
    if (query.isEmpty()) return {};

    QList<std::pair<int, launcher::Item>> scored;
    for (const launcher::Item& item : items) {
        if (!takesPart(item)) continue;
        if (const int points = score(item, query); points > 0) scored.append({points, item});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return core::naturalLess(a.second.name, b.second.name);
    });

    QList<launcher::Item> best;
    for (const auto& [points, item] : scored) {
        if (points != scored.first().first) break;
        best.append(item);
    }
    return best;
}

}  // namespace tavlo::voice
