#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "core/Clock.h"
#include "core/Dates.h"
#include "core/Preferences.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/Item.h"
#include "launcher/MenuSearch.h"
#include "launcher/Store.h"
#include "platform/memory/MemoryLoginItem.h"
#include "platform/memory/MemoryWorkspace.h"

// Data shaped like a real launcher's, at the sizes the speed targets name.
namespace tavlo::bench {

inline constexpr int kInstalledCount = 2000;
inline constexpr int kSavedCount = 5000;

// The running application (a benchmark of views makes a QApplication first), else a core one.
inline QCoreApplication& application() {
    if (QCoreApplication* running = QCoreApplication::instance()) return *running;
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

inline QString applicationName(int index) {
    static const QStringList words{
        QStringLiteral(u"Işık"),     QStringLiteral(u"Metin"),   QStringLiteral(u"Düzenleyici"),
        QStringLiteral(u"Şarkı"),    QStringLiteral(u"Çalar"),   QStringLiteral(u"Files"),
        QStringLiteral(u"Terminal"), QStringLiteral(u"Görüntü"), QStringLiteral(u"Öğrenci"),
        QStringLiteral(u"Browser"),  QStringLiteral(u"Notlar"),  QStringLiteral(u"Ağ"),
    };
    return words[index % words.size()] + u' ' + words[(index * 7 + 3) % words.size()] + u' ' + QString::number(index);
}

// An applications folder of desktop entries with Turkish names, a tenth of
// them in subfolders; XDG_DATA_HOME and XDG_DATA_DIRS point at it alone, and
// the configuration at a fresh folder, with Turkish as the language.
class ApplicationsFolder {
public:
    ApplicationsFolder() {
        qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toUtf8());
        qputenv("LANGUAGE", "tr");
        qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_DIRS", m_root.filePath(QStringLiteral("system")).toUtf8());
        for (int index = 0; index < kInstalledCount; ++index) {
            const QString relative = index % 10 == 0 ? QStringLiteral("suite/app%1.desktop").arg(index)
                                                     : QStringLiteral("org.example.App%1.desktop").arg(index);
            const QString path = folder() + u'/' + relative;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
            file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=App %1\nName[tr]=%2\n"
                                      "GenericName=Application\nComment=An application\\sfor tests\n"
                                      "Exec=true app%1 %U\nIcon=app%1\nCategories=Utility;\n")
                           .arg(index)
                           .arg(applicationName(index))
                           .toUtf8());
            m_paths.append(path);
        }
    }

    QString folder() const { return m_root.filePath(QStringLiteral("system/applications")); }
    // The folder that holds the applications folder and the configuration.
    QString root() const { return m_root.path(); }
    const QStringList& paths() const { return m_paths; }

private:
    QTemporaryDir m_root;
    QStringList m_paths;
};

// Saved entries: applications by id, links, files with usage, separators.
inline QList<launcher::Item> savedItems(const QStringList& applicationPaths) {
    QList<launcher::Item> items;
    items.reserve(kSavedCount);
    for (int index = 0; index < kSavedCount; ++index) {
        const QString name = applicationName(index * 3);
        switch (index % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4: {
                const QString path = applicationPaths[index % applicationPaths.size()];
                items.append(launcher::Item(name, launcher::item_types::kApp, QFileInfo(path).completeBaseName()));
                break;
            }
            case 5:
            case 6:
            case 7:
                items.append(launcher::Item(name, launcher::item_types::kUrl,
                                            QStringLiteral("https://example.com/%1").arg(index)));
                break;
            case 8:
                items.append(
                    launcher::Item(name, launcher::item_types::kFile, QStringLiteral("~/Belgeler/%1.pdf").arg(index)));
                break;
            default:
                items.append(launcher::Item(QStringLiteral("—"), launcher::item_types::kSeparator));
        }
        launcher::Item& item = items.last();
        if (item.value && index % 4 == 0) {
            item.usage = launcher::ItemUsage{*item.value, item.type, index * 37LL,
                                             core::dateFromSecondsSinceReferenceDate(700000000.125 + index)};
            item.group = QStringLiteral("Klasör %1").arg(index % 12);
        }
    }
    return items;
}

// The store's own resolver over a real applications folder, and the
// catalogue's list of it.
struct LauncherInputs {
    bench::ApplicationsFolder folder;
    platform::MemoryWorkspace workspace;
    platform::MemoryLoginItem loginItem;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    QTemporaryDir data;
    std::unique_ptr<launcher::ApplicationCatalog> catalog;
    std::unique_ptr<launcher::Store> store;
    launcher::MenuSearch::Resolver resolve;

    LauncherInputs() {
        application();
        catalog =
            std::make_unique<launcher::ApplicationCatalog>(platform::ApplicationFolders::fromEnvironment(), clock);
        QEventLoop loop;
        QObject::connect(catalog.get(), &launcher::ApplicationCatalog::itemsChanged, &loop, &QEventLoop::quit);
        loop.exec();
        store = std::make_unique<launcher::Store>(launcher::StoreServices{
            launcher::StoreLocation::inFolder(data.path(), QStringLiteral("config.json")), workspace, loginItem,
            platform::ApplicationFolders::fromEnvironment(), *catalog, *preferences, clock, clock});
        store->setItems(savedItems(folder.paths()));
        resolve = [this](const QString& value) { return store->resolvedAppURL(value); };
    }
};

// The folders are removed when the program ends.
struct RemovedAtExit {
    QStringList folders;
    ~RemovedAtExit() {
        for (const QString& folder : folders) QDir(folder).removeRecursively();
    }
};

// The inputs stay until the program ends: their objects may belong to an
// application that is gone before static objects are destroyed. Not so
// their folders, which would be left behind in the temporary folder.
inline LauncherInputs& inputs() {
    static LauncherInputs* shared = new LauncherInputs;
    static const RemovedAtExit folders{{shared->folder.root(), shared->data.path()}};
    return *shared;
}

}  // namespace tavlo::bench
