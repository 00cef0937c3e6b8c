#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include "notifications/NotificationSoundPlayer.h"

namespace tavlo::notifications {
namespace {

const QString kResource = QStringLiteral(":/tavlo/sounds/zibo-pop.wav");

class SoundEffectPlayer : public NotificationSoundPlayer {
public:
    SoundEffectPlayer() { effect_.setSource(QUrl(QStringLiteral("qrc") + kResource)); }
    bool isPlaying() const override { return effect_.isPlaying(); }
    void play(double volume) override {
        effect_.setVolume(float(volume));
        effect_.play();
    }

private:
    QSoundEffect effect_;
};

}  // namespace

std::unique_ptr<NotificationSoundPlayer> bundledPopSound() {
    if (!QFile::exists(kResource)) return nullptr;
    return std::make_unique<SoundEffectPlayer>();
}

}  // namespace tavlo::notifications
