#include <QFile>

#include "notifications/NotificationSoundPlayer.h"
#include "platform/AudioDevices.h"

namespace tavlo::notifications {
namespace {

const QString kResource = QStringLiteral(":/tavlo/sounds/zibo-pop.wav");

class ShortSoundPlayer : public NotificationSoundPlayer {
public:
    explicit ShortSoundPlayer(std::unique_ptr<platform::ShortSound> sound) : sound_(std::move(sound)) {}
    bool isPlaying() const override { return sound_->isPlaying(); }
    bool play(double volume) override { return sound_->play(volume); }

private:
    std::unique_ptr<platform::ShortSound> sound_;
};

}  // namespace

std::unique_ptr<NotificationSoundPlayer> bundledPopSound() {
    if (!QFile::exists(kResource)) return nullptr;
    platform::AudioDevices* devices = platform::loadedAudioDevices();
    if (!devices) return nullptr;
    return std::make_unique<ShortSoundPlayer>(devices->shortSound(QStringLiteral("qrc") + kResource));
}

}  // namespace tavlo::notifications
