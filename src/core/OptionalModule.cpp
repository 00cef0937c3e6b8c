#include "core/OptionalModule.h"

#include <dlfcn.h>
#include <gmodule.h>

#include <QFileInfo>
#include <QMutexLocker>

#include "core/Localization.h"
#include "core/Logging.h"

namespace tavlo::core {

namespace {
constexpr const char* kFolderVariable = "TAVLO_MODULE_DIR";

// GModule's functions, looked up the first time a module loads, so that GModule itself is not one more library
// loaded before the tray icon of every start. The library is GLib's own, which Qt already loads.
struct GModuleCalls {
    decltype(&g_module_open) open = nullptr;
    decltype(&g_module_symbol) symbol = nullptr;
    decltype(&g_module_error) error = nullptr;
    decltype(&g_module_make_resident) makeResident = nullptr;
    // Why GModule could not be reached; empty when it was.
    QString failure;
};

const GModuleCalls& gmodule() {
    static const GModuleCalls calls = [] {
        GModuleCalls found;
        void* library = dlopen("libgmodule-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            found.failure = QString::fromLocal8Bit(dlerror());
            return found;
        }
        found.open = reinterpret_cast<decltype(&g_module_open)>(dlsym(library, "g_module_open"));
        found.symbol = reinterpret_cast<decltype(&g_module_symbol)>(dlsym(library, "g_module_symbol"));
        found.error = reinterpret_cast<decltype(&g_module_error)>(dlsym(library, "g_module_error"));
        found.makeResident =
            reinterpret_cast<decltype(&g_module_make_resident)>(dlsym(library, "g_module_make_resident"));
        if (!found.open || !found.symbol || !found.error || !found.makeResident)
            found.failure = QStringLiteral("libgmodule-2.0.so.0 lacks the functions a module's load needs");
        return found;
    }();
    return calls;
}

QString lastModuleError() {
    return QString::fromUtf8(gmodule().error());
}
}  // namespace

OptionalModule::OptionalModule(QString name) : path_(folder() + u'/' + name + QStringLiteral("." G_MODULE_SUFFIX)) {}

QFunctionPointer OptionalModule::entry(const char* symbol) {
    const QMutexLocker lock(&mutex_);
    if (!module_) {
        if (!gmodule().failure.isEmpty()) {
            error_ = gmodule().failure;
            qCWarning(lcApp) << "A part of tavlo could not be loaded:" << error_;
            return nullptr;
        }
        // GModule holds its own lock for the whole load, the dynamic loader's included. A library that opens GModules
        // while it loads (libsoup 3, under the calendar's module, does) then takes that lock again on this thread,
        // and GIO's own module loads on other threads (the first GSettings, the first file system call) wait for it
        // before they reach the loader: loading through QLibrary's bare dlopen instead took the loader's lock first,
        // and the two threads could each hold the lock the other waits for, forever.
        module_ =
            gmodule().open(path_.toLocal8Bit().constData(), GModuleFlags(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
        if (!module_) {
            error_ = lastModuleError();
            qCWarning(lcApp) << "A part of tavlo could not be loaded:" << error_;
            return nullptr;
        }
        gmodule().makeResident(module_);
    }
    gpointer function = nullptr;
    if (!gmodule().symbol(module_, symbol, &function)) {
        error_ = lastModuleError();
        qCWarning(lcApp) << "A part of tavlo lacks its entry point:" << error_;
        return nullptr;
    }
    return reinterpret_cast<QFunctionPointer>(function);
}

QString OptionalModule::error() const {
    const QMutexLocker lock(&mutex_);
    return error_;
}

QString OptionalModule::folder() {
    const QString named = qEnvironmentVariable(kFolderVariable);
    if (!named.isEmpty()) return named;
    // From the kernel: a module may first be needed on a worker thread, before or without the application object.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString missingModuleText(const QString& name) {
    return localized(kMissingModuleWording).arg(name);
}

}  // namespace tavlo::core
