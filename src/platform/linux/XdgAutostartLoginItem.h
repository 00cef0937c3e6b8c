#pragma once

#include "platform/LoginItem.h"

namespace tavlo::platform {

// Launch at login through an XDG autostart entry: the desktop starts every
// enabled entry in $XDG_CONFIG_HOME/autostart when the user logs in.
class XdgAutostartLoginItem : public LoginItem {
public:
    XdgAutostartLoginItem(QString entryPath, QString programPath, QString name);
    // tavlo's own entry, named after its bundle identifier, starting this program.
    static XdgAutostartLoginItem& shared();

    Status status() const override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

    const QString& entryPath() const { return m_entryPath; }

private:
    QString m_entryPath;
    QString m_programPath;
    QString m_name;
};

}  // namespace tavlo::platform
