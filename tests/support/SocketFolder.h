#pragma once

#include <QString>

namespace tavlo::test {

// The template of a QTemporaryDir for a bus's socket. A socket's path has room
// for 107 bytes, and a long TMPDIR (a benchmark runner's, a CI's) leaves too
// little for the name a bus gives its socket, so sockets get a short folder of
// their own under /tmp, private (0700) as QTemporaryDir makes it.
inline QString socketFolderTemplate() {
    return QStringLiteral("/tmp/tavlo-XXXXXX");
}

}  // namespace tavlo::test
