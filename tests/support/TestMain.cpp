#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/Localization.h"
#include "platform/ApplicationFolders.h"
#include "support/BuildPaths.h"

namespace {

// Shared services (preferences, localisation, the data folder) pick their files
// on first use: give the whole test program a private home so nothing reaches
// the real one, not even through a data folder the developer's session exported.
void usePrivateHome(const QTemporaryDir& home) {
    const QString root = home.path();
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/.local/share").toUtf8());
    qputenv("XDG_CACHE_HOME", (root + "/.cache").toUtf8());
    qputenv("XDG_STATE_HOME", (root + "/.local/state").toUtf8());
    qunsetenv("TAVLO_DATA_DIR");
}

// A program that no wrapper gave a runtime folder gets one in its private home: Qt would otherwise make
// "runtime-<user>" in the temporary folder and leave it there. Private (0700), or Qt refuses it.
bool usePrivateRuntimeFolder(const QTemporaryDir& home) {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return true;
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    if (!QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) return false;
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    return true;
}

// The machine's data folders (schemas, icons, MIME types) without the applications installed in them: what a test
// finds of other programs is what it installs itself, whatever mail or chat program the machine has. Each folder is
// stood in for by one of links to all else it holds, in the same order.
bool useSystemDataWithoutApplications(const QTemporaryDir& home) {
    QStringList mirrors;
    for (const QString& folder : tavlo::platform::xdgDataDirs()) {
        const QString mirror = home.filePath(QStringLiteral("system-data/%1").arg(mirrors.size()));
        if (!QDir().mkpath(mirror)) return false;
        for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry.fileName() != QLatin1String("applications") &&
                !QFile::link(entry.absoluteFilePath(), mirror + u'/' + entry.fileName()))
                return false;
        mirrors << mirror;
    }
    // An empty list would stand for the machine's own folders again.
    if (mirrors.isEmpty()) {
        mirrors << home.filePath(QStringLiteral("system-data/0"));
        if (!QDir().mkpath(mirrors.first())) return false;
    }
    qputenv("XDG_DATA_DIRS", mirrors.join(u':').toUtf8());
    return true;
}

}  // namespace

// Every test program runs inside a QApplication so that signals, timers,
// sockets and widgets behave as in tavlo. Headless unless a wrapper set up a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    usePrivateHome(home);
    if (!usePrivateRuntimeFolder(home)) return 2;
    if (!useSystemDataWithoutApplications(home)) return 2;
    // The modules (tavlo_module) lie beside the tavlo program, not beside the tests.
    if (qEnvironmentVariableIsEmpty("TAVLO_MODULE_DIR")) qputenv("TAVLO_MODULE_DIR", tavlo::build_paths::kModuleFolder);
    QApplication application(argc, argv);
    // Assertions are written against the Turkish texts whatever the machine's language.
    tavlo::core::Localization::shared().setLanguage(QStringLiteral("tr"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
