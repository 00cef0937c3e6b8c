#pragma once

#include <QImage>
#include <QPixmap>

#include "PocketFixture.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryThumbnails.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketActions.h"

namespace tavlo::pocket {

// A drawer store with its item actions over an in-memory desktop.
class PocketActionsFixture : public PocketFixture {
protected:
    platform::MemoryWorkspace workspace;
    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    std::unique_ptr<PocketStore> store = makeStore();
    PocketActions actions{*store, {workspace, clipboard, thumbnails}};

    static QIcon filled(Qt::GlobalColor color) {
        QPixmap pixmap(8, 8);
        pixmap.fill(color);
        return QIcon(pixmap);
    }

    PocketItem fileItem(const QString& path) {
        PocketItem item = PocketItem::made(PocketItem::Kind::File, path, clock.now());
        item.fileDeviceID = deviceID();
        return item;
    }
};

}  // namespace tavlo::pocket

namespace tavlo::platform {
inline void PrintTo(const ClipboardContent& content, std::ostream* out) {
    *out << "urls " << QUrl::toStringList(content.urls).join(u' ').toStdString() << ", text "
         << (content.text ? '"' + content.text->toStdString() + '"' : std::string("none"));
}
}  // namespace tavlo::platform
