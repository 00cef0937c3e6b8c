#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace tavlo::platform {

// What one write puts on the clipboard. X11 holds one item only, so several
// things copied at once travel as one address list plus one joined text.
struct ClipboardContent {
    QList<QUrl> urls;
    std::optional<QString> text;

    bool isEmpty() const { return urls.isEmpty() && !text; }
    friend bool operator==(const ClipboardContent&, const ClipboardContent&) = default;
};

// The desktop's clipboard (the one Ctrl+C fills), as far as a history of
// copied texts and the drawers' copying need it.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Grows with every change another program makes to the content; our own
    // writes leave it as it is.
    virtual qint64 changeCount() const = 0;
    // Calls `onChange` on the main thread after each change that grows the
    // count, from now on; an empty function ends the calls.
    virtual void watchChanges(std::function<void()> onChange) = 0;
    // The formats the current content is offered in (MIME types and the
    // markers password managers add).
    virtual QStringList formats() const = 0;
    // The plain-text form; none when the content has no text.
    virtual std::optional<QString> text() const = 0;
    // Replaces the content with plain text.
    virtual void setText(const QString& text) = 0;
    // Replaces the content with addresses (as "text/uri-list") and text; empty content clears it.
    virtual void setContent(const ClipboardContent& content) = 0;
};

}  // namespace tavlo::platform
