#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "assistant/ZiboAssistantAttachment.h"

namespace tavlo::assistant {

// The limits every attachment and every file a tool reads stays within.
struct AttachmentLimits {
    static constexpr qint64 kFileBytes = 2'800'000;
    static constexpr int kPdfPages = 40;
    static constexpr int kTextGraphemes = 60'000;
    static constexpr int kImageSide = 1280;
    static constexpr int kJpegQuality = 80;
};

// Turns the file at `path` into an attachment: a PDF (unlocked, at most 40
// pages), an image re-encoded as JPEG, or UTF-8 text of at most 60,000
// characters. Only regular files are read, and never more than the size
// limit plus one byte, so a FIFO, a device or a growing file cannot stall or
// exhaust the program. Throws AssistantError with a text for the user.
ZiboAssistantAttachment readAttachment(const QString& path);

// The size an image of `size` takes as an attachment: scaled down to at most
// 1280 pixels on its longer side, whole pixels, each side at least 1.
QSize attachmentImageSize(QSize size);

// `image` scaled down to attachmentImageSize() and encoded as JPEG; throws
// server::MokuVoiceError::invalid() when that cannot be done.
ZiboAssistantAttachment imageAttachment(const QImage& image, const QString& name);

}  // namespace tavlo::assistant
