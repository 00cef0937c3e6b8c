#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QSize>
#include <QString>
#include <optional>

namespace tavlo::platform {

// A running application whose sound could be recorded.
struct ShareableApplication {
    QString name;
    QString bundleIdentifier;  // empty when the application names none
    qint64 processId = 0;
};

// One top-level window as the recording source chooser sees it.
struct ShareableWindow {
    qint64 ownerProcessId = 0;  // 0 when no application owns it
    int layer = 0;              // 0 for ordinary windows
    QSize size;
    bool onScreen = false;
};

// What may be recorded right now, and what the chooser needs to judge it.
struct ShareableContent {
    QList<ShareableApplication> applications;
    QList<ShareableWindow> windows;
    int displayCount = 0;
    // Processes of ordinary applications: the ones a user switches between.
    QSet<qint64> regularProcessIds;
    // How this program names itself among the applications; none when it has no window.
    std::optional<QString> ownBundleIdentifier;
};

// Thrown when the desktop refuses to tell what runs on it.
class ShareableContentError : public std::exception {
public:
    const char* what() const noexcept override { return "shareable content unavailable"; }
};

class ShareableContentSource {
public:
    virtual ~ShareableContentSource() = default;
    // Throws ShareableContentError.
    virtual QCoro::Task<ShareableContent> read() = 0;
};

}  // namespace tavlo::platform
