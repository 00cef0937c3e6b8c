#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <utility>

namespace tavlo::test {

// Environment variables the programs a test starts inherit, for its life:
// the scale they draw at, for one.
class StartedProgramsEnvironment {
public:
    explicit StartedProgramsEnvironment(const QList<std::pair<const char*, QByteArray>>& values) {
        for (const auto& [name, value] : values) {
            saved_.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
            qputenv(name, value);
        }
    }
    ~StartedProgramsEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    StartedProgramsEnvironment(const StartedProgramsEnvironment&) = delete;
    StartedProgramsEnvironment& operator=(const StartedProgramsEnvironment&) = delete;

private:
    QList<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

}  // namespace tavlo::test
