#pragma once

#include <QFuture>

#include "platform/ShareableContent.h"

namespace tavlo::platform {

class X11DesktopWindows;

// The applications with windows on an EWMH desktop: each process that owns a
// client window is one application, named by its window class. Reads run on
// the thread pool, because X11 round trips can stall.
class X11ShareableContent : public ShareableContentSource {
public:
    // `windows` may be null (no display): every read is then refused.
    explicit X11ShareableContent(X11DesktopWindows* windows);

    QCoro::Task<ShareableContent> read() override;

    // The same, on the calling thread.
    static ShareableContent readNow(const X11DesktopWindows& windows, qint64 ownProcessId);

private:
    static QFuture<ShareableContent> readInBackground(X11DesktopWindows* windows, qint64 ownProcessId);

    X11DesktopWindows* windows_;
};

}  // namespace tavlo::platform
