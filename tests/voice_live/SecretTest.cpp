#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QMutex>

#include "voice_live/LiveSessionFixture.h"

namespace tavlo::voice::live {
namespace {

using test::LiveSessionTest;

QMutex logLock;
QStringList logged;

void keepMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
    const QMutexLocker lock(&logLock);
    logged.append(QString::fromUtf8(context.category ? context.category : "") + QLatin1Char(' ') + message);
}

// Every line any category writes is kept, debug included.
class SecretTest : public LiveSessionTest {
protected:
    SecretTest() {
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
        previous = qInstallMessageHandler(keepMessage);
    }
    ~SecretTest() override {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }

    static QStringList filesHolding(const QString& folder, const QByteArray& text) {
        QStringList found;
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text)) found.append(file.fileName());
        }
        return found;
    }

    QtMessageHandler previous = nullptr;
};

TEST_F(SecretTest, TheRealtimeSecretNeverReachesALogTheTraceOrAFile) {
    readySession({{"tools", QJsonArray{QJsonObject{{"name", "A"}}}}, {"instructions", "Kısa konuş."}});
    serverSends({{"type", "conversation.item.input_audio_transcription.completed"}, {"transcript", "Merhaba"}});
    serverSends({{"type", "response.function_call_arguments.done"}, {"call_id", "c1"}, {"name", "begin_dictation"}});
    serverSends({{"type", "error"}, {"error", QJsonObject{{"message", "bir sorun"}}}});
    ASSERT_TRUE(waitUntil([&] { return session->error().has_value(); }));
    session->stop();
    ASSERT_TRUE(waitUntil([&] { return endReports().size() == 1; }));

    // A refused handshake and a start reply that fails its check log too.
    test::LoopbackHttpServer realtime;
    realtime.route("GET", "/v1/realtime", test::answer(401));
    QUrl refusing = realtime.origin();
    refusing.setScheme("ws");
    session = std::make_unique<ZiboLiveSession>(environmentFor(refusing));
    session->start();
    ASSERT_TRUE(waitUntil([&] { return !session->isActive(); }));
    startReply({{"secret", kSecret}, {"model", "gpt-rt"}});
    session->start();
    ASSERT_TRUE(waitUntil([&] { return !session->isActive(); }));
    trace.waitForWrites();

    EXPECT_FALSE(traceLines().isEmpty()) << "the run was traced";
    const QMutexLocker lock(&logLock);
    EXPECT_TRUE(logged.join('\n').contains("Live connection closed")) << "the run was logged";
    EXPECT_FALSE(logged.join('\n').contains(kSecret));
    EXPECT_EQ(filesHolding(environment.path(), kSecret), QStringList());
}

}  // namespace
}  // namespace tavlo::voice::live
