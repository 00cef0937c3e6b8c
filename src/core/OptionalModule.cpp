#include "core/OptionalModule.h"

#include <gmodule.h>

#include <QFileInfo>
#include <QMutexLocker>

#include "core/Localization.h"
#include "core/Logging.h"

namespace tavlo::core {

namespace {
constexpr const char* kFolderVariable = "TAVLO_MODULE_DIR";

QString lastModuleError() {
    return QString::fromUtf8(g_module_error());
}
}  // namespace

OptionalModule::OptionalModule(QString name) : path_(folder() + u'/' + name + QStringLiteral("." G_MODULE_SUFFIX)) {}

QFunctionPointer OptionalModule::entry(const char* symbol) {
    const QMutexLocker lock(&mutex_);
    if (!module_) {
        // GModule holds its own lock for the whole load, the dynamic loader's included. A library that opens GModules
        // while it loads (libsoup 3, under the calendar's module, does) then takes that lock again on this thread,
        // and GIO's own module loads on other threads (the first GSettings, the first file system call) wait for it
        // before they reach the loader: loading through QLibrary's bare dlopen instead took the loader's lock first,
        // and the two threads could each hold the lock the other waits for, forever.
        module_ =
            g_module_open(path_.toLocal8Bit().constData(), GModuleFlags(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
        if (!module_) {
            error_ = lastModuleError();
            qCWarning(lcApp) << "A part of tavlo could not be loaded:" << error_;
            return nullptr;
        }
        g_module_make_resident(module_);
    }
    gpointer function = nullptr;
    if (!g_module_symbol(module_, symbol, &function)) {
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
