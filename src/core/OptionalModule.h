#pragma once

#include <QMutex>
#include <QString>
#include <QtGlobal>

using GModule = struct _GModule;

namespace tavlo::core {

// A part of the program built as a library of its own (the calendar over
// Evolution Data Server, the audio codecs over FFmpeg), loaded the first time
// its feature runs: the libraries it needs stay out of every start.
// Thread-safe, on any thread: the load keeps GModule's lock order (see entry()),
// so it never deadlocks with GIO or GTK loading their own modules on another
// thread. The library stays loaded for the life of the process.
class OptionalModule {
public:
    // `name` is the file's name without folder or suffix ("tavlo-calendar-eds").
    explicit OptionalModule(QString name);

    // The module's entry point `symbol`, loading the module on the first call;
    // null when the module or the symbol is missing, with the reason in error().
    QFunctionPointer entry(const char* symbol);
    QString error() const;

    // The folder the modules lie in: the one TAVLO_MODULE_DIR names (tests and
    // benchmarks run from other folders), else the running program's own.
    static QString folder();

private:
    mutable QMutex mutex_;
    QString path_;
    GModule* module_ = nullptr;
    QString error_;
};

// The localisation table's wording of the text shown when a module that a feature needs is not installed, its %1
// the module's name.
inline constexpr const char* kMissingModuleWording =
    "Zibo’nun bir parçası (%1) bu bilgisayarda kurulu değil ya da açılamadı; Zibo’yu yeniden kur.";

// The text shown when a module that a feature needs is not installed.
QString missingModuleText(const QString& name);

}  // namespace tavlo::core
