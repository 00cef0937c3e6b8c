#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

#include "platform/FilePreviewer.h"
#include "platform/Thumbnails.h"
#include "pocket/PocketItem.h"

namespace tavlo::pocket {

class PocketActions;

namespace views {
class FilePreviewWindow;
}

struct PocketFilePreviewServices {
    platform::FilePreviewer& previewer;
    platform::Thumbnails& thumbnails;

    static PocketFilePreviewServices forProcess();
};

// A quick look at a file item: the desktop's previewer where one answers,
// else a small window of our own. One for the process, kept for its life.
class PocketFilePreview : public QObject {
    Q_OBJECT

public:
    static PocketFilePreview& shared();
    PocketFilePreview(PocketActions& actions, PocketFilePreviewServices services, QObject* parent = nullptr);
    ~PocketFilePreview() override;

    // The file last shown; none before the first.
    const std::optional<QUrl>& url() const { return url_; }
    // Items that are not files on this machine are not shown, and url() stays.
    void show(const PocketItem& item);
    // Our own window, once a file had to be shown in it.
    views::FilePreviewWindow* window() const { return window_; }

private:
    void showOwnWindow(const PocketItem& item, const QString& path);

    PocketActions& actions_;
    PocketFilePreviewServices services_;
    std::optional<QUrl> url_;
    // Counts show() calls, so a slow answer for an earlier file changes nothing.
    quint64 shown_ = 0;
    PocketItem windowItem_;
    QPointer<views::FilePreviewWindow> window_;
};

}  // namespace tavlo::pocket
