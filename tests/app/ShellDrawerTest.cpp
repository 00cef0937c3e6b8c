#include <gtest/gtest.h>

#include <QJsonObject>

#include "app/SharedAssistant.h"
#include "voice/MokuVoiceCommand.h"

namespace tavlo::app {
namespace {

// The fields as the assistant's tool call hands them over.
QJsonObject timerFields(int minutes) {
    return {{"action", "timer"}, {"reply", ""}, {"target", ""}, {"minutes", minutes}, {"enabled", false}};
}

TEST(ShellDrawer, TheAssistantsToolCallsReachTheDrawersHandlerAsVoiceCommands) {
    QList<voice::MokuVoiceCommand> handled;
    const assistant::PerformLocalCommand perform =
        localCommandsForAssistant([&](const voice::MokuVoiceCommand& command, std::function<void(QString)> reply) {
            handled.append(command);
            reply(QStringLiteral("tamam"));
        });
    QStringList replies;
    perform(assistant::LocalCommand{timerFields(5)}, [&](QString text) { replies << text; });
    ASSERT_EQ(handled.size(), 1);
    EXPECT_EQ(handled[0].action, voice::MokuVoiceCommand::Action::timer);
    EXPECT_EQ(handled[0].minutes, 5);
    EXPECT_EQ(replies, QStringList{"tamam"});

    // A command that no longer holds (it was checked when the call came) gets one answer, and no action.
    perform(assistant::LocalCommand{timerFields(500)}, [&](QString text) { replies << text; });
    EXPECT_EQ(handled.size(), 1);
    EXPECT_EQ(replies.constLast(), "Yanıtımı tamamlayamadım. Bir kez daha deneyelim mi?");
}

}  // namespace
}  // namespace tavlo::app
