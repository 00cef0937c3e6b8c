#include <gtest/gtest.h>

#include <QSignalSpy>

#include "assistant/tools/TextLanguage.h"
#include "platform/linux/QtLocationSource.h"
#include "platform/linux/QtSpeechSynthesizer.h"
#include "support/WithoutModules.h"

namespace tavlo {
namespace {

// The computer's voice, the position and the language guess load their
// modules the first time they are used; without them each feature goes on as
// when its facility is absent from the desktop.
TEST(FirstUseModulesMissing, EachFeatureGoesOnAsWithoutItsFacility) {
    if (!test::runsWithoutModules("FirstUseModulesMissing.*")) return;

    platform::QtSpeechSynthesizer synthesizer;
    EXPECT_TRUE(synthesizer.voices().isEmpty());
    QSignalSpy spoken(&synthesizer, &platform::SpeechSynthesizer::finished);
    synthesizer.say({7, QStringLiteral("Merhaba"), std::nullopt, QStringLiteral("tr-TR")});
    ASSERT_TRUE(spoken.wait(30'000)) << "whoever waits for the utterance would wait forever";
    EXPECT_EQ(spoken.at(0).at(0).toInt(), 7);

    platform::QtLocationSource location;
    EXPECT_FALSE(location.available());
    QSignalSpy failed(&location, &platform::LocationSource::failed);
    location.requestOnce();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toBool());

    EXPECT_EQ(assistant::dominantLanguage(QStringLiteral("Bugün hava çok güzel, akşam birlikte dışarı çıkalım mı?")),
              std::nullopt);
}

}  // namespace
}  // namespace tavlo
