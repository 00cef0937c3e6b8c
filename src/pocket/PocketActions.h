#pragma once

#include <QIcon>
#include <QObject>
#include <QSize>

#include "platform/Clipboard.h"
#include "platform/Thumbnails.h"
#include "platform/Workspace.h"
#include "pocket/PocketItem.h"
#include "pocket/PocketMachine.h"
#include "pocket/PocketPreviewCache.h"

namespace tavlo::pocket {

class PocketStore;

// The desktop facilities the drawer items are opened, copied and drawn with.
struct PocketActionServices {
    platform::Workspace& workspace;
    platform::Clipboard& clipboard;
    platform::Thumbnails& thumbnails;

    static PocketActionServices forProcess();
};

// The drawn symbol of a file by its type (the desktop's MIME database):
// a folder, an application entry, audio, an archive, else a document.
QString fileSymbol(const QString& path);

// What the drawer views do with items outside the store: open them, copy
// them to the clipboard, and draw their icons (with thumbnails of files
// cached in memory). Failures land in the store's error(). Main thread,
// apart from icon() and symbol(), which may be called from any thread.
class PocketActions : public QObject {
    Q_OBJECT

public:
    // 96 points at scale 2.
    static constexpr QSize kThumbnailPixels{192, 192};

    static PocketActions& shared();
    PocketActions(PocketStore& store, PocketActionServices services, QObject* parent = nullptr);

    PocketStore& store() const { return store_; }

    // A text is copied; a link opens when it is an http or https address; a
    // file opens with its application, an installed application starts.
    void activate(const PocketItem& item);
    void copy(const PocketItem& item);
    // Every item of every drawer, in stored order; an empty store clears the clipboard.
    void copyAll();

    // A drawer's folder in the file manager: opened, or shown selected in the folder around it. Where nothing
    // can show it, the store's error says so.
    enum class FolderShowing { opened, selected };
    void showFolder(const QString& folderPath, FolderShowing showing);
    // A file of a drawer's folder, with the application the desktop picks; where none takes it, the store's
    // error says so.
    void openPath(const QString& path);

    // A symbol for links, texts and files not on this machine; else the
    // desktop's icon for the file, or its thumbnail once one arrived (asked
    // for once per file version; filePreviewsChanged tells views to ask again).
    QIcon icon(const PocketItem& item);
    // The drawn symbol every view shows where icon() is null (no icon theme):
    // a file's follows its type, so all views show the same one.
    QString symbol(const PocketItem& item) const;
    const PocketPreviewCache& previews() const { return previews_; }

signals:
    void filePreviewsChanged();

private:
    void openFile(const PocketItem& item);
    void openLink(const PocketItem& item);
    QIcon fileIcon(const QString& path) const;

    PocketStore& store_;
    PocketActionServices services_;
    // This machine as read at creation, for icons asked for off the main thread.
    PocketMachine creationMachine_;
    PocketPreviewCache previews_;
};

}  // namespace tavlo::pocket
