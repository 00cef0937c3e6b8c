#pragma once

#include "platform/Clipboard.h"

namespace tavlo::platform {

// A clipboard other programs "copy" to through copy(); our writes are kept
// and, as on the desktop, leave the change count alone.
class MemoryClipboard : public Clipboard {
public:
    qint64 changeCount() const override { return changeCount_; }
    void watchChanges(std::function<void()> onChange) override { onChange_ = std::move(onChange); }
    QStringList formats() const override {
        ++contentReads;
        return formats_;
    }
    std::optional<QString> text() const override {
        ++contentReads;
        return text_;
    }
    void setText(const QString& text) override {
        text_ = text;
        formats_ = {QStringLiteral("text/plain")};
        content_ = {{}, text};
        ++ownWrites;
    }
    void setContent(const ClipboardContent& content) override {
        content_ = content;
        text_ = content.text;
        formats_.clear();
        if (!content.urls.isEmpty()) formats_ << QStringLiteral("text/uri-list");
        if (content.text) formats_ << QStringLiteral("text/plain");
        ++ownWrites;
    }
    // What our last write put there.
    const ClipboardContent& content() const { return content_; }

    // Another program puts content on the clipboard.
    void copy(std::optional<QString> text, QStringList formats = {QStringLiteral("text/plain")}) {
        text_ = std::move(text);
        formats_ = std::move(formats);
        ++changeCount_;
        if (onChange_) onChange_();
    }

    int ownWrites = 0;
    // Reads of the formats or the text, which cost a round trip to the owner on a desktop.
    mutable int contentReads = 0;

private:
    qint64 changeCount_ = 0;
    std::function<void()> onChange_;
    std::optional<QString> text_;
    QStringList formats_;
    ClipboardContent content_;
};

}  // namespace tavlo::platform
