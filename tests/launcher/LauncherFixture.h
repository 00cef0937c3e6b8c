#pragma once

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/Store.h"
#include "platform/memory/MemoryLoginItem.h"
#include "platform/memory/MemoryWorkspace.h"

namespace tavlo::launcher::test {

// A launcher store and application catalogue over a temporary folder, with
// in-memory desktop services. Applications are .desktop files written into
// the folder before the catalogue's first scan.
class LauncherFixture {
public:
    LauncherFixture() { QDir(folder.path()).mkpath(QStringLiteral("applications")); }

    QString applicationsFolder() const { return folder.filePath(QStringLiteral("applications")); }

    // Writes an application the catalogue will list, with a coloured icon in the workspace.
    QString addApplication(const QString& id, const QString& name, QColor color = QColor(0x4a, 0x90, 0xd9)) {
        const QString path = QDir(applicationsFolder()).filePath(id + QStringLiteral(".desktop"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=/bin/true\n").arg(name).toUtf8());
        file.close();
        workspace.applicationIcons.insert(path, coloredIcon(color));
        return path;
    }

    // Starts the catalogue and waits for its first list.
    ApplicationCatalog& startCatalog() {
        catalog = std::make_unique<ApplicationCatalog>(platform::ApplicationFolders({applicationsFolder()}), clock);
        QSignalSpy published(catalog.get(), &ApplicationCatalog::itemsChanged);
        if (catalog->items().isEmpty()) published.wait(5000);
        return *catalog;
    }

    std::unique_ptr<Store> makeStore() {
        if (!catalog) startCatalog();
        StoreServices services{StoreLocation::inFolder(folder.path(), QStringLiteral("items.json")),
                               workspace,
                               loginItem,
                               platform::ApplicationFolders({applicationsFolder()}),
                               *catalog,
                               *preferences,
                               clock,
                               clock};
        return std::make_unique<Store>(services);
    }

    static QIcon coloredIcon(QColor color) {
        QPixmap pixmap(64, 64);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(4, 4, 56, 56), 14, 14);
        return QIcon(pixmap);
    }

    QTemporaryDir folder;
    platform::MemoryWorkspace workspace;
    platform::MemoryLoginItem loginItem;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    std::unique_ptr<ApplicationCatalog> catalog;
};

}  // namespace tavlo::launcher::test
