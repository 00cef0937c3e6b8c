#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ApplicationFolders.h"
#include "platform/ApplicationWindows.h"

namespace tavlo::platform {

// Names a window's owner after the installed application it belongs to, as
// the user knows it from the menu: the localized Name of its desktop entry.
// The entries are read on first use and again when a window of an owner not
// seen before matches none (an application installed meanwhile).
class ApplicationEntryNames {
public:
    ApplicationEntryNames(ApplicationFolders folders, QStringList languages);

    std::optional<QString> nameOf(const WindowOwner& owner);

private:
    struct Entry {
        ApplicationIdentity identity;
        QString name;
    };
    std::optional<QString> lookUp(const WindowOwner& owner) const;
    void load();

    ApplicationFolders folders_;
    QStringList languages_;
    bool loaded_ = false;
    QList<Entry> entries_;
    QSet<QString> unnamed_;
};

}  // namespace tavlo::platform
