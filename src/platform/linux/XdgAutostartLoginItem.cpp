#include "platform/linux/XdgAutostartLoginItem.h"

#include <QCoreApplication>
#include <QFile>

#include "base/DeploymentConfig.h"
#include "core/AtomicFile.h"
#include "platform/ApplicationFolders.h"
#include "platform/DesktopEntry.h"

namespace tavlo::platform {

XdgAutostartLoginItem::XdgAutostartLoginItem(QString entryPath, QString programPath, QString name)
    : m_entryPath(std::move(entryPath)), m_programPath(std::move(programPath)), m_name(std::move(name)) {}

XdgAutostartLoginItem& XdgAutostartLoginItem::shared() {
    static XdgAutostartLoginItem item(xdgConfigHome() + QStringLiteral("/autostart/") +
                                          QString::fromStdString(base::DeploymentConfig::current().bundleIdentifier()) +
                                          QStringLiteral(".desktop"),
                                      QCoreApplication::applicationFilePath(), QCoreApplication::applicationName());
    return item;
}

LoginItem::Status XdgAutostartLoginItem::status() const {
    const auto entry = DesktopEntry::load(m_entryPath);
    if (!entry) return Status::NotRegistered;
    // Desktops switch an entry off with these two keys instead of deleting it.
    if (entry->boolean(QStringLiteral("Hidden")).value_or(false)) return Status::NotRegistered;
    if (!entry->boolean(QStringLiteral("X-GNOME-Autostart-enabled")).value_or(true)) return Status::NotRegistered;
    return Status::Enabled;
}

std::optional<QString> XdgAutostartLoginItem::registerItem() {
    const QString exec = escapeDesktopString(quoteExecArgument(m_programPath));
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=%1\n"
                             "Exec=%2\n"
                             "X-GNOME-Autostart-enabled=true\n")
                             .arg(escapeDesktopString(m_name), exec);
    const core::FileResult result = core::writeFileAtomically(m_entryPath, text.toUtf8());
    if (!result) return result.error;
    return std::nullopt;
}

std::optional<QString> XdgAutostartLoginItem::unregisterItem() {
    QFile file(m_entryPath);
    if (!file.exists() || file.remove()) return std::nullopt;
    return file.errorString();
}

}  // namespace tavlo::platform
