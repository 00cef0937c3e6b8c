#pragma once

#include <QObject>

#include "platform/Clipboard.h"

class QClipboard;

namespace tavlo::platform {

// The application's QClipboard (X11's CLIPBOARD selection under xcb). Qt
// reports every change as XFixes announces it; one is counted only when it
// does not come from setText.
class QtClipboard : public QObject, public Clipboard {
    Q_OBJECT

public:
    explicit QtClipboard(QObject* parent = nullptr);

    qint64 changeCount() const override { return changeCount_; }
    void watchChanges(std::function<void()> onChange) override { onChange_ = std::move(onChange); }
    QStringList formats() const override;
    std::optional<QString> text() const override;
    void setText(const QString& text) override;
    void setContent(const ClipboardContent& content) override;

private:
    void noteChange();

    QClipboard* clipboard_;
    qint64 changeCount_ = 0;
    std::function<void()> onChange_;
    bool writing_ = false;
};

}  // namespace tavlo::platform
