#pragma once

#include "platform/LoginItem.h"

namespace tavlo::platform {

// Launch at login through an XDG autostart entry: the desktop starts every
// enabled entry in $XDG_CONFIG_HOME/autostart when the user logs in. The entry
// names the program by its full path with TryExec, so a desktop skips it
// once that program is gone (a build tree moved or removed); its status is
// then NotFound, not Enabled.
class XdgAutostartLoginItem : public LoginItem {
public:
    // `name` and `iconName` are those of the program's application entry.
    XdgAutostartLoginItem(QString entryPath, QString programPath, QString name, QString iconName);
    // The entry in the user's autostart folder named `entryName`.desktop.
    static QString entryPathFor(const QString& entryName);

    Status status() const override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

    const QString& entryPath() const { return m_entryPath; }

private:
    QString m_entryPath;
    QString m_programPath;
    QString m_name;
    QString m_iconName;
};

}  // namespace tavlo::platform
