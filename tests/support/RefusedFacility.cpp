#include "support/RefusedFacility.h"

#include <QProcess>

namespace tavlo::test {

QString refusedFacility(const QString& facility, const QString& program, const QStringList& arguments) {
    QProcess probe;
    probe.start(program, arguments);
    // A probe that cannot start or does not end tells nothing of the kernel: the
    // test runs and meets the same fault, and reports it as its own failure.
    if (!probe.waitForFinished(30'000)) {
        probe.kill();
        probe.waitForFinished();
        return {};
    }
    if (probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) return {};
    return facility + QStringLiteral(" refused here: ") +
           QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
}

}  // namespace tavlo::test
