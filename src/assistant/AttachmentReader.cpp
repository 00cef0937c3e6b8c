#include "assistant/AttachmentReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "assistant/AssistantError.h"
#include "core/Localization.h"
#include "core/OptionalModule.h"
#include "core/Text.h"
#include "platform/PdfPages.h"
#include "server/MokuVoiceError.h"

namespace tavlo::assistant {
namespace {

// The system's description of the error is in the user's language for the chat, and in English for the model.
[[noreturn]] void failWithSystemError(const QString& name, int error) {
    constexpr const char* kUnreadable = "%1 okunamadı: %2";
    const char* english = ::strerrordesc_np(error);
    throw AssistantError(core::localized(kUnreadable).arg(name, QString::fromLocal8Bit(std::strerror(error))),
                         core::englishText(kUnreadable)
                             .arg(name, english ? QString::fromUtf8(english) : QStringLiteral("error %1").arg(error)));
}

[[noreturn]] void failTooLarge(const QString& name) {
    throw AssistantError::worded("%1 büyük. 2,8 MB’dan küçük bir dosya seç.", name);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The whole file, refused unless it is a regular file within the size limit.
QByteArray readRegularFile(const QString& path, const QString& name) {
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) failWithSystemError(name, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) failWithSystemError(name, errno);
    if (!S_ISREG(status.st_mode))
        throw AssistantError::worded("%1 bir dosya değil; yalnızca dosyalar eklenebilir.", name);
    if (status.st_size > AttachmentLimits::kFileBytes) failTooLarge(name);
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);

    // One byte past the limit tells a file that grew since its size was read.
    QByteArray bytes(AttachmentLimits::kFileBytes + 1, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) failWithSystemError(name, errno);
        if (count == 0) break;
        filled += count;
    }
    if (filled > AttachmentLimits::kFileBytes) failTooLarge(name);
    bytes.truncate(filled);
    return bytes;
}

bool isReadablePdf(const QByteArray& bytes) {
    platform::PdfPages* pdf = platform::loadedPdfPages();
    if (!pdf) throw AssistantError::worded(core::kMissingModuleWording, platform::PdfPages::moduleName);
    const std::optional<int> pages = pdf->pageCount(bytes);
    return pages && *pages <= AttachmentLimits::kPdfPages;
}

// Valid UTF-8 within the character limit.
bool isAcceptedText(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError() && core::graphemeCount(text) <= AttachmentLimits::kTextGraphemes;
}

}  // namespace

ZiboAssistantAttachment readAttachment(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const QByteArray bytes = readRegularFile(path, name);

    if (QFileInfo(path).suffix().toLower() == u"pdf") {
        if (!isReadablePdf(bytes)) {
            throw AssistantError::worded("PDF kilitli veya 40 sayfadan uzun. İlgili sayfaları ayrı ekle.");
        }
        return {QUuid::createUuid(), name, QStringLiteral("application/pdf"), QString::fromLatin1(bytes.toBase64())};
    }
    if (const QImage image = QImage::fromData(bytes); !image.isNull()) return imageAttachment(image, name);
    if (isAcceptedText(bytes)) {
        return {QUuid::createUuid(), name, QStringLiteral("text/plain"), QString::fromLatin1(bytes.toBase64())};
    }
    throw AssistantError::worded("PDF, görsel veya en fazla 60.000 karakterlik UTF-8 metin seç.");
}

QSize attachmentImageSize(QSize size) {
    const double scale = std::min(double(AttachmentLimits::kImageSide) / std::max(size.width(), size.height()), 1.0);
    return {std::max(1, int(scale * size.width())), std::max(1, int(scale * size.height()))};
}

ZiboAssistantAttachment imageAttachment(const QImage& image, const QString& name) {
    if (image.isNull()) throw server::MokuVoiceError::invalid();
    const QSize size = attachmentImageSize(image.size());
    const int width = size.width();
    const int height = size.height();

    // No alpha channel: transparent parts end up on the empty (black) canvas.
    QImage canvas(width, height, QImage::Format_RGB32);
    if (canvas.isNull()) throw server::MokuVoiceError::invalid();
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, width, height), image);
    }

    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(AttachmentLimits::kJpegQuality);
    if (!writer.write(canvas) || jpeg.isEmpty()) throw server::MokuVoiceError::invalid();
    return {QUuid::createUuid(), name, QStringLiteral("image/jpeg"), QString::fromLatin1(jpeg.toBase64())};
}

}  // namespace tavlo::assistant
