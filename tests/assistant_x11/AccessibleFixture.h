#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>
#include <memory>
#include <optional>

#include "support/BuildPaths.h"

namespace tavlo::test {

// The fixture program, started so that it registers on the accessibility bus
// whatever the desktop's accessibility switch says, unless `asAUserStartsIt`:
// then it follows the switch, as a user's programs do.
class AccessibleFixture {
public:
    explicit AccessibleFixture(QStringList arguments = {}, bool asAUserStartsIt = false) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!asAUserStartsIt)
            environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process_.setProcessEnvironment(environment);
        process_.start(QString::fromUtf8(tavlo::build_paths::kAccessibleFixture), arguments);
        started_ = process_.waitForStarted() && waitForLine(QStringLiteral("ready"));
        if (const auto window = started_ ? waitForWord(QStringLiteral("window")) : std::nullopt) {
            window_ = window->toUInt();
        }
    }
    ~AccessibleFixture() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
    }

    bool started() const { return started_; }
    qint64 pid() const { return process_.processId(); }
    // Its window, as the desktop's window list names it; 0 when it did not say.
    quint32 window() const { return window_; }
    // Waits for the program to have reported the line `times` times; true when it did.
    bool waitForLine(const QString& line, qsizetype times = 1) {
        return QTest::qWaitFor(
            [&] {
                output_ += QString::fromUtf8(process_.readAllStandardOutput());
                return output_.split(QLatin1Char('\n')).count(line) >= times;
            },
            20000);
    }

    // The rest of the first line the program reported that begins with `word` and a space; none when none came in
    // time.
    std::optional<QString> waitForWord(const QString& word) {
        const QString start = word + QLatin1Char(' ');
        std::optional<QString> rest;
        (void)QTest::qWaitFor(
            [&] {
                output_ += QString::fromUtf8(process_.readAllStandardOutput());
                for (const QString& line : output_.split(QLatin1Char('\n'))) {
                    if (line.startsWith(start)) rest = line.mid(start.size());
                    if (rest) return true;
                }
                return false;
            },
            20000);
        return rest;
    }
    // Every line the program reported so far.
    QStringList lines() {
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        return output_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Writes one line to the program's standard input.
    void send(const QByteArray& line) { process_.write(line + '\n'); }

private:
    QProcess process_;
    QString output_;
    bool started_ = false;
    quint32 window_ = 0;
};

}  // namespace tavlo::test
