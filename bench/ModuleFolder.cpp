// The modules (tavlo_module) lie beside the tavlo program, not beside the
// benchmarks: every benchmark program finds them there unless told otherwise,
// before its main() runs whatever first needs one.
#include <QByteArray>

#include "support/BuildPaths.h"

namespace {

const bool kModuleFolderKnown = [] {
    if (qEnvironmentVariableIsEmpty("TAVLO_MODULE_DIR"))
        qputenv("TAVLO_MODULE_DIR", QByteArray(tavlo::build_paths::kModuleFolder));
    return true;
}();

}  // namespace
