#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/OptionalModule.h"
#include "platform/linux/PulseApplicationAudio.h"
#include "platform/linux/PulseAudioModule.h"
#include "platform/linux/PulseDuplexAudio.h"
#include "support/AwaitTask.h"
#include "support/WithoutModules.h"

namespace tavlo::platform {
namespace {

class SilentDuplexClient : public DuplexAudioClient {
public:
    void played(qint64) override {}
    void heard(qint64, double) override {}
    qint64 captured(const float*, qint64, double) override { return 0; }
    void fill(float* out, qint64 count) override { std::fill(out, out + count, 0.0f); }
};

TEST(PulseAudioModuleMissing, EveryUseSaysInTheUsersWordsThatAPartIsMissing) {
    if (!test::runsWithoutModules("PulseAudioModuleMissing.*")) return;
    EXPECT_EQ(loadedPulseAudio(), nullptr);
    const QString missing = core::missingModuleText(PulseAudioModule::moduleName);

    PulseDuplexAudio duplex;
    EXPECT_EQ(duplex.defaultInput(), std::nullopt);
    SilentDuplexClient client;
    try {
        duplex.open(DuplexAudio::Request{}, client);
        ADD_FAILURE() << "the streams opened without their module";
    } catch (const AudioError& error) {
        EXPECT_EQ(error.message(), missing);
    }
    duplex.dropPlayback();
    duplex.close();

    PulseApplicationAudioCapture capture;
    const std::unique_ptr<ApplicationAudioStream> stream = capture.makeStream(
        QCoreApplication::applicationPid(), 48000, std::make_shared<RecordingClock>(), [](const AudioBuffer&) {});
    try {
        test::await(stream->startCapture());
        ADD_FAILURE() << "an application's sound was taken without the module";
    } catch (const AudioError& error) {
        EXPECT_EQ(error.message(), missing);
    }
    test::await(stream->stopCapture());
}

}  // namespace
}  // namespace tavlo::platform
