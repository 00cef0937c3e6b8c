#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tavlo::platform {

// The desktop's clipboard (the one Ctrl+C fills), as far as a history of
// copied texts needs it.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Grows with every change another program makes to the content; our own
    // writes leave it as it is.
    virtual qint64 changeCount() const = 0;
    // The formats the current content is offered in (MIME types and the
    // markers password managers add).
    virtual QStringList formats() const = 0;
    // The plain-text form; none when the content has no text.
    virtual std::optional<QString> text() const = 0;
    // Replaces the content with plain text.
    virtual void setText(const QString& text) = 0;
};

}  // namespace tavlo::platform
