#include <gtest/gtest.h>

#include "core/OptionalModule.h"
#include "platform/memory/MemoryDuplexAudio.h"
#include "support/WithoutModules.h"
#include "voice/live/DuplexLiveAudio.h"
#include "voice/live/LiveError.h"
#include "voice/live/VoiceProcessing.h"

namespace tavlo::voice::live {
namespace {

TEST(VoiceProcessingMissing, TheMicrophoneSaysInTheUsersWordsThatAPartIsMissing) {
    if (!test::runsWithoutModules("VoiceProcessingMissing.*")) return;
    platform::MemoryDuplexAudio devices;
    DuplexLiveAudio audio{devices};
    for (const bool voiceProcessing : {true, false}) {
        SCOPED_TRACE(voiceProcessing);
        try {
            audio.start(voiceProcessing, [](const QByteArray&, float) {});
            ADD_FAILURE() << "the microphone started without its processing";
        } catch (const LiveError& error) {
            EXPECT_EQ(error.message(), core::missingModuleText(VoiceProcessing::moduleName));
        }
    }
}

}  // namespace
}  // namespace tavlo::voice::live
