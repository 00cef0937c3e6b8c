#pragma once

#include "platform/SystemDockSettings.h"

namespace tavlo::platform {

// A dock whose preferences are a map; tests make each step fail at will.
class MemorySystemDockSettings : public SystemDockSettings {
public:
    std::optional<QVariantMap> read(const QStringList& keys, QString* failure) override {
        if (readFailure) {
            if (failure) *failure = *readFailure;
            return std::nullopt;
        }
        QVariantMap found;
        for (const QString& key : keys) {
            if (values.contains(key)) found.insert(key, values.value(key));
        }
        return found;
    }
    bool write(const QStringList& keys, const QVariantMap& written) override {
        ++writes;
        if (failWrites) return false;
        for (const QString& key : keys) {
            if (written.contains(key))
                values.insert(key, written.value(key));
            else
                values.remove(key);
        }
        return true;
    }
    Restart restart(QString* failure) override {
        ++restarts;
        if (restartOutcome == Restart::notLaunched && failure) *failure = QStringLiteral("killall yok");
        return restartOutcome;
    }

    QVariantMap values;
    std::optional<QString> readFailure;
    bool failWrites = false;
    Restart restartOutcome = Restart::done;
    int writes = 0;
    int restarts = 0;
};

}  // namespace tavlo::platform
