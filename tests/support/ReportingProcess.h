#pragma once

#include <QProcess>
#include <QStringList>
#include <QTest>
#include <functional>

namespace tavlo::test {

// Another program, run for the life of this object, that reports what
// happens to it on standard output as lines of a word and the rest
// ("clicked Kaydet"); each line goes to `take`.
class ReportingProcess {
public:
    using Take = std::function<void(const QByteArray& word, const QByteArray& rest)>;

    ReportingProcess(const QString& program, const QStringList& arguments, Take take) : take_(std::move(take)) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
            while (process_.canReadLine()) {
                const QByteArray line = process_.readLine().trimmed();
                const qsizetype space = line.indexOf(' ');
                take_(space < 0 ? line : line.left(space), space < 0 ? QByteArray() : line.mid(space + 1));
            }
        });
        process_.start(program, arguments);
    }
    ~ReportingProcess() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    ReportingProcess(const ReportingProcess&) = delete;
    ReportingProcess& operator=(const ReportingProcess&) = delete;

    qint64 processId() const { return process_.processId(); }
    void write(const QByteArray& line) { process_.write(line); }

private:
    Take take_;
    QProcess process_;
};

// Waits until the window manager lists the window; generous, since a loaded
// machine can take seconds to map and manage a new window.
template <typename Windows>
bool waitUntilListed(Windows& windows, quint32 id) {
    return QTest::qWaitFor(
        [&] {
            for (const auto& window : windows.onScreenWindows()) {
                if (window.id == id) return true;
            }
            return false;
        },
        20000);
}

}  // namespace tavlo::test
