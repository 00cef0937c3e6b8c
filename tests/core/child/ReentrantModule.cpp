// An optional module whose constructor opens a GModule, as libsoup 3's does (it
// looks for libsoup 2 in the process), after letting the program that loads it
// time the moment.
#include <dlfcn.h>
#include <gmodule.h>

extern "C" __attribute__((visibility("default"))) int tavlo_test_entry() {
    return 1;
}

namespace {

__attribute__((constructor)) void openAGModuleWhileLoading() {
    using Hook = void (*)();
    if (const auto hook = reinterpret_cast<Hook>(dlsym(RTLD_DEFAULT, "tavloTestModuleConstructorRuns"))) hook();
    if (GModule* program = g_module_open(nullptr, GModuleFlags(0))) g_module_close(program);
}

}  // namespace
