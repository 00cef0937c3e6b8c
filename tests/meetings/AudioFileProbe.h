#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QString>
#include <optional>

namespace tavlo::test {

// What libavformat reads back from an audio file.
struct AudioFileFacts {
    QString codec;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;  // the stream's own duration, without the encoder's padding
    qint64 bitRate = 0;
};

inline std::optional<AudioFileFacts> probeAudioFile(const QString& path) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0) return std::nullopt;
    std::optional<AudioFileFacts> facts;
    if (avformat_find_stream_info(format, nullptr) >= 0) {
        const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (index >= 0) {
            const AVStream* stream = format->streams[index];
            facts = AudioFileFacts{QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id)),
                                   stream->codecpar->sample_rate, stream->codecpar->ch_layout.nb_channels,
                                   double(stream->duration) * av_q2d(stream->time_base), stream->codecpar->bit_rate};
        }
    }
    avformat_close_input(&format);
    return facts;
}

}  // namespace tavlo::test
