#include "core/OptionalModule.h"

#include <QFileInfo>
#include <QMutexLocker>

#include "core/Localization.h"
#include "core/Logging.h"

namespace tavlo::core {

namespace {
constexpr const char* kFolderVariable = "TAVLO_MODULE_DIR";
}

OptionalModule::OptionalModule(QString name) {
    library_.setFileName(folder() + u'/' + name);
}

QFunctionPointer OptionalModule::entry(const char* symbol) {
    const QMutexLocker lock(&mutex_);
    if (!library_.isLoaded() && !library_.load()) {
        error_ = library_.errorString();
        qCWarning(lcApp) << "A part of tavlo could not be loaded:" << error_;
        return nullptr;
    }
    const QFunctionPointer function = library_.resolve(symbol);
    if (!function) {
        error_ = library_.errorString();
        qCWarning(lcApp) << "A part of tavlo lacks its entry point:" << error_;
    }
    return function;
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
    return localized("Zibo’nun bir parçası (%1) bu bilgisayarda kurulu değil ya da açılamadı; Zibo’yu yeniden kur.")
        .arg(name);
}

}  // namespace tavlo::core
