#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QtGlobal>
#include <cstdlib>
#include <functional>
#include <vector>

namespace tavlo::bench {

// When the component a benchmark needs is not reachable, runs the program
// again under the tests/support `wrapper` that provides it (once: `marker`
// names the environment variable that tells the second run). Returns only
// when the program should go on here.
inline void runUnderWrapperUnless(const std::function<bool()>& reachable, const char* wrapper, const char* marker,
                                  int argc, char** argv) {
    if (qEnvironmentVariableIsSet(marker)) return;
    QByteArray self;
    {
        QCoreApplication probe(argc, argv);
        if (reachable()) return;
        self = QCoreApplication::applicationFilePath().toLocal8Bit();
    }
    qputenv(marker, "1");
    std::vector<char*> arguments{const_cast<char*>(wrapper), self.data()};
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execv(wrapper, arguments.data());
    std::exit(1);
}

}  // namespace tavlo::bench
