#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

#include "platform/ApplicationFolders.h"
#include "pocket/PocketItem.h"

namespace tavlo::pocket {

// This machine as the drawer records see it: its identifier, which ties
// recorded file paths to it, and its installed applications. The identifier
// is read on the main thread; a copy may then make items on any thread.
struct PocketMachine {
    QString deviceID;
    platform::ApplicationFolders applications;

    // The desktop-file id of the installed application entry at the path, or of the installed
    // application that an application entry elsewhere names by its file name.
    std::optional<QString> applicationID(const QString& path) const;

    // A file item for an existing path (an application's item, on its installed entry, for an entry
    // naming one), or a link item for an http(s) address with a host.
    std::optional<PocketItem> itemFromUrl(const QUrl& url, const QDateTime& now) const;
    // A link or file item when the trimmed text is one, else a text item of
    // at most 100,000 characters; nothing for blank text.
    std::optional<PocketItem> itemFromText(const QString& text, const QDateTime& now) const;

    // The path to use for the item here: its application's entry, this
    // machine's recorded location, or its value unless it was recorded elsewhere.
    std::optional<QString> localPath(const PocketItem& item) const;
    // The path of a file that its drawer keeps in the drawer's folder: only of a file recorded on this machine.
    // A path another machine, or the account, names may be any file of this user's. Applications and other
    // desktop entries stay where the desktop finds them, as URL and text items have no file.
    std::optional<QString> movablePath(const PocketItem& item) const;
};

}  // namespace tavlo::pocket
