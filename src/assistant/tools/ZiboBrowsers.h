#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/PreferenceKey.h"
#include "platform/ApplicationFolders.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::assistant {

// The installed web browsers (applications whose desktop entry handles
// https addresses), the one the user prefers, and the browser a name from the
// model means. Reads the desktop entries on every call; main thread.
class ZiboBrowsers {
public:
    struct Browser {
        QString name;      // the entry's name in the user's language
        QString bundleID;  // the desktop-file id
        QString url;       // the desktop entry file

        friend bool operator==(const Browser&, const Browser&) = default;
    };

    static inline const core::PreferenceKey<QString> preference{QStringLiteral("ziboPreferredBrowser"), QString()};

    // `ownId` is this application's desktop-file id, never listed as a browser.
    ZiboBrowsers(core::Preferences& preferences, platform::ApplicationFolders folders, QString ownId,
                 QStringList languages);

    // Sorted by name; the desktop's default browsers come first among equal names.
    QList<Browser> installed() const;
    // The stored choice while it is installed; nothing means the desktop's default.
    std::optional<Browser> preferred() const;
    // The desktop's default browser from mimeapps.list, when it is installed.
    std::optional<Browser> systemDefault() const;
    // The first browser whose name matches; remembers it when no preference
    // is stored yet. An empty or unmatched name gives preferred().
    std::optional<Browser> choose(const std::optional<QString>& name);

private:
    core::Preferences& preferences_;
    platform::ApplicationFolders folders_;
    QString ownId_;
    QStringList languages_;
};

}  // namespace tavlo::assistant
