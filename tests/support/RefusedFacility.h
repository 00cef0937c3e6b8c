#pragma once

#include <QString>
#include <QStringList>

namespace tavlo::test {

// Why this machine refuses `facility`, a kernel facility a test needs (a chroot
// or a container's seccomp profile may refuse to make namespaces): `program`
// with `arguments`, which uses the facility and does nothing else, is run to its
// end, and when it fails its error output says why. Empty where it runs.
QString refusedFacility(const QString& facility, const QString& program, const QStringList& arguments);

}  // namespace tavlo::test
