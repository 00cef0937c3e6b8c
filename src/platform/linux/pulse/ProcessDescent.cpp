#include "platform/linux/pulse/ProcessDescent.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace tavlo::platform {

bool processDescendsFrom(qint64 processId, qint64 ancestorId) {
    return processDescendsFrom(processId, [ancestorId](qint64 candidate) { return candidate == ancestorId; });
}

bool processDescendsFrom(qint64 processId, const std::function<bool(qint64)>& chosen) {
    // A bounded walk: a pid table that changes under us cannot loop forever.
    for (int depth = 0; depth < 64 && processId > 1; ++depth) {
        if (chosen(processId)) return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray line = stat.readAll();
        // The command name may hold spaces and parentheses; the fields after the last ")" are fixed.
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0) return false;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 2) return false;
        processId = fields[1].toLongLong();
    }
    return chosen(processId);
}

QString processExecutable(qint64 processId) {
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(processId)).symLinkTarget();
}

}  // namespace tavlo::platform
