#pragma once

#include <QProcess>
#include <QStringList>
#include <QTest>
#include <optional>

#include "support/BuildPaths.h"

namespace tavlo::test {

// Asks tests/support/atspi-judge.py, a pyatspi client of its own, what the program shows: the assistant's answer is
// checked against it, not against the assistant's own reads.
class AtSpiJudge {
public:
    explicit AtSpiJudge(qint64 pid) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/bin/python3"),
                       QStringList{QString::fromUtf8(tavlo::build_paths::kAtSpiJudge), QString::number(pid)});
    }
    ~AtSpiJudge() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) process_.kill();
    }
    AtSpiJudge(const AtSpiJudge&) = delete;
    AtSpiJudge& operator=(const AtSpiJudge&) = delete;

    // What the judge answers to `line` (see atspi-judge.py); empty when it did not answer in time.
    QString ask(const QString& line) {
        process_.write((line + QLatin1Char('\n')).toUtf8());
        QByteArray answer;
        (void)QTest::qWaitFor(
            [&] {
                if (!process_.canReadLine()) return false;
                answer = process_.readLine().trimmed();
                return true;
            },
            60000);
        return QString::fromUtf8(answer);
    }
    // The AT-SPI states of the first shown element of that role (AT-SPI's name, "push button") and name (any, when
    // empty); none when none is shown.
    std::optional<QStringList> states(const QString& role, const QString& name = {}) {
        const QString line = ask(role + QLatin1Char('\t') + name);
        if (line.isEmpty() || line.startsWith(QStringLiteral("none"))) return std::nullopt;
        return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // The text of the first element of that role and name in the program's windows, shown or not; none when there
    // is none.
    std::optional<QString> text(const QString& role, const QString& name) {
        const QString line = ask(QStringLiteral("text ") + role + QLatin1Char('\t') + name);
        if (line == u"text") return QString();
        if (!line.startsWith(QStringLiteral("text "))) return std::nullopt;
        return line.mid(5);
    }
    bool shown(const QString& role, const QString& name = {}) { return states(role, name).has_value(); }
    bool hasState(const QString& role, const QString& name, const QString& state) {
        return states(role, name).value_or(QStringList()).contains(state);
    }

private:
    QProcess process_;
};

}  // namespace tavlo::test
