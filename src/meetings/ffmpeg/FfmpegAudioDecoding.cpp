#include "meetings/ffmpeg/FfmpegAudioDecoding.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

#include "meetings/MediaCodecs.h"

namespace tavlo::meetings {
namespace {

[[noreturn]] void unreadable() {
    throw MediaCodecFailure{MediaCodecFailure::read};
}

struct MemoryReader {
    const QByteArray* file;
    qint64 position = 0;

    static int read(void* opaque, uint8_t* buffer, int size) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const qint64 left = self->file->size() - self->position;
        if (left <= 0) return AVERROR_EOF;
        const int count = static_cast<int>(std::min<qint64>(left, size));
        std::memcpy(buffer, self->file->constData() + self->position, static_cast<size_t>(count));
        self->position += count;
        return count;
    }

    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<MemoryReader*>(opaque);
        if (whence == AVSEEK_SIZE) return self->file->size();
        const qint64 base = (whence & ~AVSEEK_FORCE) == SEEK_CUR   ? self->position
                            : (whence & ~AVSEEK_FORCE) == SEEK_END ? self->file->size()
                                                                   : 0;
        const qint64 target = base + offset;
        if (target < 0 || target > self->file->size()) return -1;
        self->position = target;
        return target;
    }
};

// Owns every FFmpeg object of one decode.
struct Decoder {
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();

    ~Decoder() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

void convert(Decoder& d, DecodedAudio& audio, const AVFrame* frame) {
    const int capacity = swr_get_out_samples(d.resampler, frame ? frame->nb_samples : 0);
    if (capacity <= 0) return;
    const qsizetype start = audio.samples.size();
    audio.samples.resize(start + qsizetype(capacity) * 2 * audio.channels);
    auto* out = reinterpret_cast<uint8_t*>(audio.samples.data() + start);
    const int converted =
        swr_convert(d.resampler, &out, capacity, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                    frame ? frame->nb_samples : 0);
    if (converted < 0) unreadable();
    audio.samples.resize(start + qsizetype(converted) * 2 * audio.channels);
}

void drain(Decoder& d, DecodedAudio& audio) {
    while (avcodec_receive_frame(d.codec, d.frame) == 0) {
        convert(d, audio, d.frame);
        av_frame_unref(d.frame);
    }
}

}  // namespace

DecodedAudio decodeWithFfmpeg(const QByteArray& file) {
    av_log_set_level(AV_LOG_ERROR);
    MemoryReader reader{&file};
    Decoder d;
    constexpr int kBufferSize = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    d.io = avio_alloc_context(buffer, kBufferSize, 0, &reader, &MemoryReader::read, nullptr, &MemoryReader::seek);
    d.format = avformat_alloc_context();
    if (!buffer || !d.io || !d.format || !d.packet || !d.frame) unreadable();
    d.format->pb = d.io;
    if (avformat_open_input(&d.format, nullptr, nullptr, nullptr) < 0) unreadable();
    if (avformat_find_stream_info(d.format, nullptr) < 0) unreadable();
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) unreadable();
    d.codec = avcodec_alloc_context3(codec);
    if (!d.codec || avcodec_parameters_to_context(d.codec, d.format->streams[stream]->codecpar) < 0) unreadable();
    if (avcodec_open2(d.codec, codec, nullptr) < 0) unreadable();

    DecodedAudio audio;
    audio.sampleRate = d.codec->sample_rate;
    audio.channels = d.codec->ch_layout.nb_channels;
    if (audio.sampleRate <= 0 || audio.channels <= 0) unreadable();
    if (swr_alloc_set_opts2(&d.resampler, &d.codec->ch_layout, AV_SAMPLE_FMT_S16, audio.sampleRate, &d.codec->ch_layout,
                            d.codec->sample_fmt, audio.sampleRate, 0, nullptr) < 0 ||
        swr_init(d.resampler) < 0) {
        unreadable();
    }
    while (av_read_frame(d.format, d.packet) >= 0) {
        if (d.packet->stream_index == stream && avcodec_send_packet(d.codec, d.packet) >= 0) drain(d, audio);
        av_packet_unref(d.packet);
    }
    avcodec_send_packet(d.codec, nullptr);
    drain(d, audio);
    convert(d, audio, nullptr);
    // The decoder also hands over the encoder's padding after the end; the
    // stream's own duration says where the recording really stops.
    const AVStream* track = d.format->streams[stream];
    if (track->duration > 0) {
        const qint64 frames = av_rescale_q(track->duration, track->time_base, AVRational{1, audio.sampleRate});
        audio.samples.truncate(std::min<qsizetype>(audio.samples.size(), frames * 2 * audio.channels));
    }
    if (audio.samples.isEmpty()) unreadable();
    return audio;
}

}  // namespace tavlo::meetings
