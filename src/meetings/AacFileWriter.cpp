#include "meetings/AacFileWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <QFile>
#include <vector>

#include "core/Localization.h"
#include "meetings/MeetingError.h"

namespace tavlo::meetings {
namespace {

[[noreturn]] void failWriting() {
    throw MeetingError(core::localized("Toplantı sesi yazılamadı."));
}

}  // namespace

struct AacFileWriter::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::vector<float> pending;
    int64_t samplesEncoded = 0;
    bool headerWritten = false;
    bool open = false;

    ~Codec() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&encoder);
        if (format) {
            if (open) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

AacFileWriter::AacFileWriter(const QString& path, int sampleRate, int bitRate)
    : path_(path), codec_(std::make_unique<Codec>()) {
    av_log_set_level(AV_LOG_ERROR);
    const auto refuse = [] { throw MeetingError(core::localized("Toplantı ses dosyası hazırlanamadı.")); };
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
    if (avio_open(&codec_->format->pb, file.constData(), AVIO_FLAG_WRITE) < 0) refuse();
    codec_->open = true;
}

AacFileWriter::~AacFileWriter() = default;

void AacFileWriter::begin() {
    if (codec_->headerWritten) return;
    // The edit list that trims the encoder's priming is timed in the movie's
    // timescale; at the default of milliseconds the file would lose up to half
    // a millisecond at its end, so it counts in samples instead.
    AVDictionary* options = nullptr;
    av_dict_set_int(&options, "movie_timescale", codec_->encoder->sample_rate, 0);
    const int written = avformat_write_header(codec_->format, &options);
    av_dict_free(&options);
    if (written < 0) failWriting();
    codec_->headerWritten = true;
}

void AacFileWriter::write(const float* samples, qint64 count) {
    codec_->pending.insert(codec_->pending.end(), samples, samples + count);
    const auto frameSize = static_cast<size_t>(codec_->encoder->frame_size);
    while (codec_->pending.size() >= frameSize) encodeFrame(false);
}

void AacFileWriter::encodeFrame(bool flushing) {
    Codec& c = *codec_;
    if (flushing) {
        if (avcodec_send_frame(c.encoder, nullptr) < 0) failWriting();
        drainPackets();
        return;
    }
    const int size = std::min<int>(c.encoder->frame_size, static_cast<int>(c.pending.size()));
    av_frame_unref(c.frame);
    c.frame->format = AV_SAMPLE_FMT_FLTP;
    c.frame->sample_rate = c.encoder->sample_rate;
    c.frame->nb_samples = size;
    if (av_channel_layout_copy(&c.frame->ch_layout, &c.encoder->ch_layout) < 0) failWriting();
    if (av_frame_get_buffer(c.frame, 0) < 0) failWriting();
    std::copy_n(c.pending.begin(), size, reinterpret_cast<float*>(c.frame->data[0]));
    c.pending.erase(c.pending.begin(), c.pending.begin() + size);
    c.frame->pts = c.samplesEncoded;
    c.samplesEncoded += size;
    if (avcodec_send_frame(c.encoder, c.frame) < 0) failWriting();
    drainPackets();
}

void AacFileWriter::drainPackets() {
    Codec& c = *codec_;
    while (true) {
        const int received = avcodec_receive_packet(c.encoder, c.packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        if (received < 0) failWriting();
        av_packet_rescale_ts(c.packet, c.encoder->time_base, c.stream->time_base);
        c.packet->stream_index = c.stream->index;
        if (av_interleaved_write_frame(c.format, c.packet) < 0) failWriting();
    }
}

void AacFileWriter::finish() {
    begin();
    // The last, shorter frame is allowed: the encoder takes a variable final frame.
    if (!codec_->pending.empty()) encodeFrame(false);
    encodeFrame(true);
    if (av_write_trailer(codec_->format) < 0) failWriting();
    if (avio_closep(&codec_->format->pb) < 0) failWriting();
    codec_->open = false;
}

void AacFileWriter::cancel() {
    codec_.reset();
    QFile::remove(path_);
}

}  // namespace tavlo::meetings
