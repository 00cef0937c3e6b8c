#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "core/OptionalModule.h"
#include "platform/linux/PulseApplicationAudio.h"
#include "platform/linux/PulseAudioModule.h"
#include "platform/linux/PulseDuplexAudio.h"
#include "support/AwaitTask.h"

namespace tavlo::platform {
namespace {

constexpr const char* kWithoutPulseModule = "TAVLO_TEST_WITHOUT_PULSE_MODULE";

class SilentDuplexClient : public DuplexAudioClient {
public:
    void played(qint64) override {}
    void heard(qint64, double) override {}
    qint64 captured(const float*, qint64, double) override { return 0; }
    void fill(float* out, qint64 count) override { std::fill(out, out + count, 0.0f); }
};

// The module loads once per process, so the case runs again in a child whose module folder is empty.
TEST(PulseAudioModuleMissing, EveryUseSaysInTheUsersWordsThatAPartIsMissing) {
    if (qEnvironmentVariableIsEmpty(kWithoutPulseModule)) {
        QTemporaryDir emptyFolder;
        ASSERT_TRUE(emptyFolder.isValid());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kWithoutPulseModule), QStringLiteral("1"));
        environment.insert(QStringLiteral("TAVLO_MODULE_DIR"), emptyFolder.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=PulseAudioModuleMissing.*")});
        ASSERT_TRUE(child.waitForFinished(60'000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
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
    const std::unique_ptr<ApplicationAudioStream> stream =
        capture.makeStream(QCoreApplication::applicationPid(), 48000, [](const AudioBuffer&) {});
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
