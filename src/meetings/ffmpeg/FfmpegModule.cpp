// The entry point of the module tavlo-media-ffmpeg, which the program loads
// the first time it writes or reads an audio file (meetings/LoadedMediaCodecs.h).
#include "meetings/ffmpeg/FfmpegAacFile.h"
#include "meetings/ffmpeg/FfmpegAudioDecoding.h"

namespace {

class FfmpegCodecs : public tavlo::meetings::MediaCodecs {
public:
    std::unique_ptr<tavlo::meetings::AacFileEncoding> aacFile(const QString& path, int sampleRate,
                                                              int bitRate) override {
        return std::make_unique<tavlo::meetings::FfmpegAacFile>(path, sampleRate, bitRate);
    }
    std::optional<double> makeWhole(const QString& path, qint64 primingSamples) override {
        return tavlo::meetings::makeWholeAacFile(path, primingSamples);
    }
    tavlo::meetings::DecodedAudio decode(const QByteArray& file) override {
        return tavlo::meetings::decodeWithFfmpeg(file);
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT tavlo::meetings::MediaCodecs* tavlo_media_codecs() {
    static FfmpegCodecs codecs;
    return &codecs;
}
