#include "meetings/ffmpeg/FfmpegAacFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "meetings/ffmpeg/FfmpegLogging.h"

namespace tavlo::meetings {
namespace {

// Fragments without a seek back to the front: the index of the samples so far
// stands in each fragment, so every whole fragment on the disk is playable.
constexpr const char* kFragmentedLayout = "+empty_moov+frag_custom+default_base_moof";

// The edit list that trims the encoder's priming is timed in the movie's
// timescale; at the default of milliseconds the file would lose up to half a
// millisecond at its end, so it counts in samples instead.
void countInSamples(AVDictionary** options, int sampleRate) {
    av_dict_set_int(options, "movie_timescale", sampleRate, 0);
}

// A recording is the user's alone: the file is made 0600 before FFmpeg opens
// it, since FFmpeg creates its files with the umask's mode and keeps the mode
// of a file already there.
int openPrivately(AVIOContext** output, const QByteArray& file) {
    const int made = ::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (made < 0) return AVERROR(errno);
    const bool narrowed = ::fchmod(made, 0600) == 0;
    const int error = narrowed ? 0 : AVERROR(errno);
    ::close(made);
    if (!narrowed) return error;
    return avio_open(output, file.constData(), AVIO_FLAG_WRITE);
}

// Owns the FFmpeg objects of one rewrite.
struct Rewrite {
    AVFormatContext* input = nullptr;
    AVFormatContext* output = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVPacket* held = av_packet_alloc();
    bool outputOpen = false;

    ~Rewrite() {
        av_packet_free(&held);
        av_packet_free(&packet);
        avformat_close_input(&input);
        if (output) {
            if (outputOpen) avio_closep(&output->pb);
            avformat_free_context(output);
        }
    }
};

// Copies every readable packet of `source` into a new ordinary file at
// `target`; answers the seconds written, or nothing when there were none.
std::optional<double> rewriteWhole(const QByteArray& source, const QByteArray& target, qint64 primingSamples) {
    Rewrite r;
    if (!r.packet || !r.held || avformat_open_input(&r.input, source.constData(), nullptr, nullptr) < 0)
        return std::nullopt;
    const int index = av_find_best_stream(r.input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) return std::nullopt;
    const AVStream* in = r.input->streams[index];
    const int sampleRate = in->codecpar->sample_rate;
    if (sampleRate <= 0) return std::nullopt;
    const AVRational inSamples{1, sampleRate};
    if (avformat_alloc_output_context2(&r.output, nullptr, "ipod", target.constData()) < 0) return std::nullopt;
    AVStream* out = avformat_new_stream(r.output, nullptr);
    if (!out || avcodec_parameters_copy(out->codecpar, in->codecpar) < 0) return std::nullopt;
    out->codecpar->codec_tag = 0;
    out->time_base = inSamples;
    if (openPrivately(&r.output->pb, target) < 0) return std::nullopt;
    r.outputOpen = true;
    AVDictionary* options = nullptr;
    countInSamples(&options, sampleRate);
    const int written = avformat_write_header(r.output, &options);
    av_dict_free(&options);
    if (written < 0) return std::nullopt;
    const int64_t shift = av_rescale_q(primingSamples, inSamples, in->time_base);
    // The reader does not know how long each packet lasts; the next one's start
    // says it, and for the last one the end of the track.
    AVPacket* held = r.held;
    bool holding = false;
    int64_t lastDuration = 0;
    qint64 samples = 0;
    const auto writeHeld = [&](int64_t end) {
        held->duration = end - held->dts;
        lastDuration = held->duration;
        samples += av_rescale_q(held->duration, in->time_base, inSamples);
        held->pts -= shift;
        held->dts -= shift;
        av_packet_rescale_ts(held, in->time_base, out->time_base);
        held->stream_index = out->index;
        held->pos = -1;
        return av_write_frame(r.output, held) >= 0;
    };
    // A fragment cut short by a kill or a full disk ends the reading; what came before it is whole.
    while (av_read_frame(r.input, r.packet) >= 0) {
        if (r.packet->stream_index == index) {
            if (holding && !writeHeld(r.packet->dts)) return std::nullopt;
            av_packet_unref(held);
            av_packet_move_ref(held, r.packet);
            holding = true;
        }
        av_packet_unref(r.packet);
    }
    if (!holding) return std::nullopt;
    const int64_t trackEnd =
        in->duration <= 0 ? 0 : (in->start_time == AV_NOPTS_VALUE ? 0 : in->start_time) + in->duration;
    const int64_t end = trackEnd > held->dts ? trackEnd : held->dts + std::max<int64_t>(held->duration, lastDuration);
    if (!writeHeld(end)) return std::nullopt;
    if (samples <= primingSamples) return std::nullopt;
    if (av_write_trailer(r.output) < 0 || avio_closep(&r.output->pb) < 0) return std::nullopt;
    r.outputOpen = false;
    return double(samples - primingSamples) / sampleRate;
}

}  // namespace

struct FfmpegAacFile::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::vector<float> pending;
    int64_t samplesEncoded = 0;
    // Samples handed to the file, in the order of the packets, priming included.
    int64_t samplesMuxed = 0;
    int64_t fragmentStart = 0;
    int64_t keptSamples = 0;
    int64_t keptBytes = 0;
    bool headerWritten = false;
    bool open = false;
    bool broken = false;

    ~Codec() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&encoder);
        if (format) {
            if (open) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // `error`: what FFmpeg answered, when the failure came from writing the file.
    [[noreturn]] void fail(int error = 0) {
        broken = true;
        const bool full = error == AVERROR(ENOSPC) || (format && format->pb && format->pb->error == AVERROR(ENOSPC));
        throw MediaCodecFailure{MediaCodecFailure::write, full};
    }

    int64_t priming() const { return encoder->initial_padding; }
};

FfmpegAacFile::FfmpegAacFile(const QString& path, int sampleRate, int bitRate)
    : path_(path), codec_(std::make_unique<Codec>()) {
    av_log_set_level(AV_LOG_ERROR);
    const auto refuse = [] { throw MediaCodecFailure{MediaCodecFailure::prepare}; };
    const QByteArray file = path.toUtf8();
    if (avformat_alloc_output_context2(&codec_->format, nullptr, "ipod", file.constData()) < 0) refuse();
    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac) refuse();
    codec_->encoder = avcodec_alloc_context3(aac);
    if (!codec_->encoder) refuse();
    AVCodecContext* encoder = codec_->encoder;
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = sampleRate;
    encoder->bit_rate = bitRate;
    av_channel_layout_default(&encoder->ch_layout, 1);
    encoder->time_base = AVRational{1, sampleRate};
    if (codec_->format->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The fast coder costs a fraction of the default one's time, which matters
    // for two files encoded all through a meeting; at 32 kbit/s of speech the
    // difference is not heard.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "aac_coder", "fast", 0);
    const int opened = avcodec_open2(encoder, aac, &options);
    av_dict_free(&options);
    if (opened < 0) refuse();
    codec_->stream = avformat_new_stream(codec_->format, nullptr);
    if (!codec_->stream || avcodec_parameters_from_context(codec_->stream->codecpar, encoder) < 0) refuse();
    codec_->stream->time_base = encoder->time_base;
    codec_->frame = av_frame_alloc();
    codec_->packet = av_packet_alloc();
    if (!codec_->frame || !codec_->packet) refuse();
    if (openPrivately(&codec_->format->pb, file) < 0) refuse();
    codec_->open = true;
}

FfmpegAacFile::~FfmpegAacFile() = default;

void FfmpegAacFile::begin() {
    Codec& c = *codec_;
    if (c.headerWritten) return;
    if (c.broken) c.fail();
    AVDictionary* options = nullptr;
    countInSamples(&options, c.encoder->sample_rate);
    av_dict_set(&options, "movflags", kFragmentedLayout, 0);
    const int written = avformat_write_header(c.format, &options);
    av_dict_free(&options);
    if (written < 0) c.fail(written);
    c.headerWritten = true;
    avio_flush(c.format->pb);
    if (c.format->pb->error < 0) c.fail();
    c.keptBytes = avio_tell(c.format->pb);
}

void FfmpegAacFile::write(const float* samples, qint64 count) {
    if (codec_->broken) codec_->fail();
    codec_->pending.insert(codec_->pending.end(), samples, samples + count);
    const auto frameSize = static_cast<size_t>(codec_->encoder->frame_size);
    while (codec_->pending.size() >= frameSize) encodeFrame(false);
}

void FfmpegAacFile::encodeFrame(bool flushing) {
    Codec& c = *codec_;
    if (flushing) {
        if (avcodec_send_frame(c.encoder, nullptr) < 0) c.fail();
        drainPackets();
        return;
    }
    const int size = std::min<int>(c.encoder->frame_size, static_cast<int>(c.pending.size()));
    av_frame_unref(c.frame);
    c.frame->format = AV_SAMPLE_FMT_FLTP;
    c.frame->sample_rate = c.encoder->sample_rate;
    c.frame->nb_samples = size;
    if (av_channel_layout_copy(&c.frame->ch_layout, &c.encoder->ch_layout) < 0) c.fail();
    if (av_frame_get_buffer(c.frame, 0) < 0) c.fail();
    std::copy_n(c.pending.begin(), size, reinterpret_cast<float*>(c.frame->data[0]));
    c.pending.erase(c.pending.begin(), c.pending.begin() + size);
    c.frame->pts = c.samplesEncoded;
    c.samplesEncoded += size;
    if (avcodec_send_frame(c.encoder, c.frame) < 0) c.fail();
    drainPackets();
}

void FfmpegAacFile::drainPackets() {
    Codec& c = *codec_;
    const AVRational samples{1, c.encoder->sample_rate};
    while (true) {
        const int received = avcodec_receive_packet(c.encoder, c.packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        if (received < 0) c.fail();
        c.samplesMuxed += av_rescale_q(c.packet->duration, c.encoder->time_base, samples);
        av_packet_rescale_ts(c.packet, c.encoder->time_base, c.stream->time_base);
        c.packet->stream_index = c.stream->index;
        const int written = av_write_frame(c.format, c.packet);
        av_packet_unref(c.packet);
        if (written < 0) c.fail(written);
        if (c.samplesMuxed - c.fragmentStart >= c.encoder->sample_rate) flushFragment();
    }
}

void FfmpegAacFile::flushFragment() {
    Codec& c = *codec_;
    if (av_write_frame(c.format, nullptr) < 0) c.fail();
    avio_flush(c.format->pb);
    if (c.format->pb->error < 0) c.fail();
    c.keptBytes = avio_tell(c.format->pb);
    c.keptSamples = std::max<int64_t>(0, c.samplesMuxed - c.priming());
    c.fragmentStart = c.samplesMuxed;
}

qint64 FfmpegAacFile::keptSamples() const {
    return codec_ ? codec_->keptSamples : 0;
}

void FfmpegAacFile::finish() {
    Codec& c = *codec_;
    begin();
    // The last, shorter frame is allowed: the encoder takes a variable final frame.
    if (!c.pending.empty()) encodeFrame(false);
    encodeFrame(true);
    if (av_write_trailer(c.format) < 0) c.fail();
    if (avio_closep(&c.format->pb) < 0) c.fail();
    c.open = false;
    c.keptSamples = std::max<int64_t>(0, c.samplesMuxed - c.priming());
    if (!makeWholeAacFile(path_, c.priming())) {
        qCWarning(lcMediaCodecs) << "audio file" << path_ << "stays in fragments: it could not be rewritten whole";
    }
}

void FfmpegAacFile::keepWritten() {
    Codec& c = *codec_;
    if (!c.open) return;
    // Packets since the last fragment exist only in memory; they are given up,
    // and so is whatever part of a fragment the disk took before it failed.
    avio_closep(&c.format->pb);
    c.open = false;
    c.broken = true;
    if (!QFile::resize(path_, c.keptBytes)) {
        qCWarning(lcMediaCodecs) << "audio file" << path_ << "could not be cut back to its whole fragments";
    }
    if (c.keptSamples > 0 && !makeWholeAacFile(path_, c.priming())) {
        qCWarning(lcMediaCodecs) << "audio file" << path_ << "stays in fragments: it could not be rewritten whole";
    }
}

std::optional<double> makeWholeAacFile(const QString& path, qint64 primingSamples) {
    av_log_set_level(AV_LOG_ERROR);
    const QString whole = path + QStringLiteral(".whole");
    const std::optional<double> seconds = rewriteWhole(path.toUtf8(), whole.toUtf8(), primingSamples);
    // The rewrite takes the file's place in one step: a failure before it leaves the fragments.
    if (!seconds || !QFile::setPermissions(whole, QFile::permissions(path)) ||
        std::rename(whole.toUtf8().constData(), path.toUtf8().constData()) != 0) {
        QFile::remove(whole);
        return std::nullopt;
    }
    return seconds;
}

}  // namespace tavlo::meetings
