#include "meetings/LoadedMediaCodecs.h"

#include "core/Localization.h"
#include "core/OptionalModule.h"

namespace tavlo::meetings {
namespace {
const QString kModuleName = QStringLiteral("tavlo-media-ffmpeg");
}

MediaCodecs* loadedMediaCodecs() {
    static core::OptionalModule module(kModuleName);
    using Entry = MediaCodecs* (*)();
    const auto entry = reinterpret_cast<Entry>(module.entry("tavlo_media_codecs"));
    return entry ? entry() : nullptr;
}

MediaCodecs& requiredMediaCodecs() {
    MediaCodecs* codecs = loadedMediaCodecs();
    if (!codecs) throw MeetingError(core::missingModuleText(kModuleName));
    return *codecs;
}

QString failureText(MediaCodecFailure failure) {
    switch (failure.step) {
        case MediaCodecFailure::prepare:
            return core::localized("Toplantı ses dosyası hazırlanamadı.");
        case MediaCodecFailure::write:
            return failure.diskFull ? core::localized("Toplantı sesi yazılamadı: diskte yer kalmadı.")
                                    : core::localized("Toplantı sesi yazılamadı.");
        case MediaCodecFailure::read:
            return core::localized("Ses kaydı okunamadı.");
    }
    Q_UNREACHABLE();
}

}  // namespace tavlo::meetings
