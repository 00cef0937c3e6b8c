#include "meetings/AacFileWriter.h"

#include <QFile>

#include "meetings/LoadedMediaCodecs.h"

namespace tavlo::meetings {

AacFileWriter::AacFileWriter(const QString& path, int sampleRate, int bitRate)
    : path_(path),
      encoding_(translatingFailures([&] { return requiredMediaCodecs().aacFile(path, sampleRate, bitRate); })) {}

AacFileWriter::~AacFileWriter() = default;

void AacFileWriter::begin() {
    translatingFailures([this] { encoding_->begin(); });
}

void AacFileWriter::write(const float* samples, qint64 count) {
    translatingFailures([&] { encoding_->write(samples, count); });
}

void AacFileWriter::finish() {
    translatingFailures([this] { encoding_->finish(); });
}

void AacFileWriter::keepWritten() {
    if (encoding_) encoding_->keepWritten();
}

void AacFileWriter::cancel() {
    encoding_.reset();
    QFile::remove(path_);
}

qint64 AacFileWriter::keptSamples() const {
    return encoding_ ? encoding_->keptSamples() : 0;
}

std::optional<double> AacFileWriter::makeWhole(const QString& path, qint64 primingSamples) {
    MediaCodecs* codecs = loadedMediaCodecs();
    return codecs ? codecs->makeWhole(path, primingSamples) : std::nullopt;
}

}  // namespace tavlo::meetings
