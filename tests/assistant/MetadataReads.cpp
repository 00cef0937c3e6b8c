// The program's own definitions of the C library's metadata calls come before
// the library's, for every library the program loads; each counts and then
// calls the library's. No header that declares them is included here, since
// those declare them with other exception specifications.
#include "MetadataReads.h"

#include <dlfcn.h>

namespace tavlo::test {
namespace {

thread_local bool counting = false;
thread_local int reads = 0;

template <typename Function>
Function next(Function, const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

MetadataReads::MetadataReads() {
    reads = 0;
    counting = true;
}

MetadataReads::~MetadataReads() {
    counting = false;
}

int MetadataReads::count() const {
    return reads;
}

}  // namespace tavlo::test

using tavlo::test::counting;
using tavlo::test::next;
using tavlo::test::reads;

#define COUNTED(name, parameters, arguments)                                           \
    extern "C" int name parameters {                                                   \
        static const auto real = next(static_cast<int(*) parameters>(nullptr), #name); \
        if (counting) ++reads;                                                         \
        return real arguments;                                                         \
    }

struct stat;
struct stat64;
struct statx;

COUNTED(stat, (const char* path, struct stat* buffer), (path, buffer))
COUNTED(stat64, (const char* path, struct stat64* buffer), (path, buffer))
COUNTED(lstat, (const char* path, struct stat* buffer), (path, buffer))
COUNTED(lstat64, (const char* path, struct stat64* buffer), (path, buffer))
COUNTED(fstatat, (int folder, const char* path, struct stat* buffer, int flags), (folder, path, buffer, flags))
COUNTED(fstatat64, (int folder, const char* path, struct stat64* buffer, int flags), (folder, path, buffer, flags))
COUNTED(statx, (int folder, const char* path, int flags, unsigned int mask, struct statx* buffer),
        (folder, path, flags, mask, buffer))
