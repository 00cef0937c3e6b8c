#include "platform/memory/MemoryApplicationAudio.h"

#include <QCoro/QCoroSignal>

namespace tavlo::platform {

MemoryApplicationAudioStream::MemoryApplicationAudioStream(qint64 processId, int sampleRate,
                                                           std::shared_ptr<const RecordingClock> clock,
                                                           Receiver receiver)
    : processId(processId), sampleRate(sampleRate), clock(std::move(clock)), receiver(std::move(receiver)) {}

QCoro::Task<> MemoryApplicationAudioStream::startCapture() {
    ++starts;
    if (holdStarts) co_await qCoro(this, &MemoryApplicationAudioStream::released);
    if (startFailure) throw AudioError(*startFailure);
    capturing = true;
}

QCoro::Task<> MemoryApplicationAudioStream::stopCapture() {
    ++stops;
    if (stopsOfAllStreams) ++*stopsOfAllStreams;
    if (holdStops) co_await qCoro(this, &MemoryApplicationAudioStream::released);
    if (stopFailure) throw AudioError(*stopFailure);
    capturing = false;
}

std::unique_ptr<ApplicationAudioStream> MemoryApplicationAudioCapture::makeStream(
    qint64 processId, int sampleRate, std::shared_ptr<const RecordingClock> clock,
    ApplicationAudioStream::Receiver receiver) {
    auto stream =
        std::make_unique<MemoryApplicationAudioStream>(processId, sampleRate, std::move(clock), std::move(receiver));
    stream->holdStarts = holdStarts;
    stream->stopsOfAllStreams = &stops;
    streams.append(stream.get());
    return stream;
}

}  // namespace tavlo::platform
