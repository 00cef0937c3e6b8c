#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QtGlobal>
#include <cstdlib>
#include <functional>
#include <vector>

namespace tavlo::bench {

// When the components a benchmark needs are not reachable, runs the program
// again under the tests/support `wrappers` that provide them, each running the
// next (once: `marker` names the environment variable that tells the second
// run). Returns only when the program should go on here.
inline void runUnderWrappersUnless(const std::function<bool()>& reachable, const std::vector<const char*>& wrappers,
                                   const char* marker, int argc, char** argv) {
    if (qEnvironmentVariableIsSet(marker)) return;
    QByteArray self;
    {
        QCoreApplication probe(argc, argv);
        if (reachable()) return;
        self = QCoreApplication::applicationFilePath().toLocal8Bit();
    }
    qputenv(marker, "1");
    std::vector<char*> arguments;
    for (const char* wrapper : wrappers) arguments.push_back(const_cast<char*>(wrapper));
    arguments.push_back(self.data());
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execv(wrappers.front(), arguments.data());
    std::exit(1);
}

inline void runUnderWrapperUnless(const std::function<bool()>& reachable, const char* wrapper, const char* marker,
                                  int argc, char** argv) {
    runUnderWrappersUnless(reachable, {wrapper}, marker, argc, argv);
}

}  // namespace tavlo::bench
