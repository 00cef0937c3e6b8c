#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QDir>
#include <QMediaDevices>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <algorithm>

#include "notifications/MokuNotificationSound.h"
#include "settings/SettingsFixture.h"
#include "support/ScreenshotFolder.h"

namespace tavlo::settings {
namespace {

// Runs pactl against the wrapper's sound server; false when it failed.
bool pactl(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("pactl"), arguments);
    return process.waitForFinished(20'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The streams the sound server is playing, one line each.
QString playingStreams() {
    QProcess process;
    process.start(QStringLiteral("pactl"),
                  {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    process.waitForFinished(20'000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// An output to play to: the "Dummy Output" ("auto_null") a server puts in place of none plays into nothing.
bool hasAudioOutput() {
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    return std::any_of(outputs.begin(), outputs.end(),
                       [](const QAudioDevice& output) { return output.id() != "auto_null"; });
}

// Whether the note's area holds more than one colour: its text is drawn where it stands.
bool drawsText(QWidget& page, QLabel& note, int scale) {
    QPixmap picture(page.size() * scale);
    picture.setDevicePixelRatio(scale);
    page.render(&picture);
    picture.save(
        QDir(tavlo::test::screenshotFolder()).filePath(QStringLiteral("settings-sound-no-output@%1x.png").arg(scale)));
    const QImage area = picture.toImage().copy(QRect(note.mapTo(&page, QPoint(0, 0)) * scale, note.size() * scale));
    QSet<QRgb> colours;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) colours.insert(area.pixel(x, y));
    return colours.size() > 2;
}

// "Çal" through the bundled sound and the real audio module: on a computer
// with no audio output it says so under the button, and once an output is
// there the next press hands the sound to it and the note goes.
TEST(PlaySoundTest, WithNoAudioOutputTheButtonSaysSoWhereItWasPressed) {
    ASSERT_TRUE(QTest::qWaitFor(hasAudioOutput, 20'000)) << "the wrapper's sound server has its null sink";
    ASSERT_TRUE(pactl({QStringLiteral("unload-module"), QStringLiteral("module-null-sink")}));
    ASSERT_TRUE(QTest::qWaitFor([] { return !hasAudioOutput(); }, 20'000));

    test::SettingsFixture f(SettingsPage::notifications);
    auto preferences = core::Preferences::inMemory();
    notifications::MokuNotificationSound sound(*preferences, [] { return false; });
    f.playSound = [&sound] { return sound.play(); };
    f.view->show();
    auto* note = f.find<QLabel>(QStringLiteral("playSoundNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());

    f.find<QPushButton>(QStringLiteral("playSound"))->click();
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Ses çalınamadı: kullanılabilir bir ses çıkışı yok. Hoparlör ya da "
                                           "kulaklık bağlayıp yeniden dene."));
    QCoreApplication::processEvents();
    for (const int scale : {1, 2}) EXPECT_TRUE(drawsText(*f.view, *note, scale)) << scale;

    // Headphones come: the next press hands the sound to them and the note goes.
    ASSERT_TRUE(pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                       QStringLiteral("sink_name=headphones"), QStringLiteral("rate=48000")}));
    ASSERT_TRUE(pactl({QStringLiteral("set-default-sink"), QStringLiteral("headphones")}));
    ASSERT_TRUE(QTest::qWaitFor([] { return QMediaDevices::defaultAudioOutput().id() == "headphones"; }, 20'000));
    f.find<QPushButton>(QStringLiteral("playSound"))->click();
    EXPECT_FALSE(note->isVisible());
    // Let the sound play out: a sound effect torn down while Qt still loads its sample leaves the loader's
    // objects behind. Only waited for, not asserted: the sound server may take its stream up late.
    (void)QTest::qWaitFor([] { return !playingStreams().isEmpty(); }, 10'000);
    (void)QTest::qWaitFor([] { return playingStreams().isEmpty(); }, 10'000);
}

}  // namespace
}  // namespace tavlo::settings
