#pragma once

#include <QStringList>

#include "platform/UpdaterBackend.h"

namespace tavlo::platform {

// An updater a test drives: it reports what the test sets and calls the
// delegate when the test says so.
class MemoryUpdaterBackend : public UpdaterBackend {
    Q_OBJECT
public:
    static inline const QString kDomain = QStringLiteral("memory.updater");

    std::optional<QString> start(UpdaterDelegate& delegate) override {
        ++starts;
        if (startFailure) return startFailure;
        delegate_ = &delegate;
        return std::nullopt;
    }
    bool canCheck() const override { return canCheck_; }
    bool automaticChecks() const override { return automaticChecks_; }
    void setAutomaticChecks(bool on) override {
        writes << QStringLiteral("checks=%1").arg(on);
        automaticChecks_ = on;
        emit automaticChecksChanged();
    }
    bool automaticDownloads() const override { return automaticDownloads_; }
    void setAutomaticDownloads(bool on) override {
        writes << QStringLiteral("downloads=%1").arg(on);
        automaticDownloads_ = on;
        emit automaticDownloadsChanged();
    }
    std::optional<QDateTime> lastChecked() const override { return lastChecked_; }
    void checkForUpdates() override { ++checks; }
    QString errorDomain() const override { return kDomain; }
    int noUpdateCode() const override { return 1001; }

    void setCanCheck(bool can) {
        canCheck_ = can;
        emit canCheckChanged();
    }
    void setLastChecked(const QDateTime& when) {
        lastChecked_ = when;
        emit lastCheckedChanged();
    }
    UpdaterDelegate* delegate() const { return delegate_; }

    std::optional<QString> startFailure;
    int starts = 0;
    int checks = 0;
    QStringList writes;

private:
    UpdaterDelegate* delegate_ = nullptr;
    bool canCheck_ = false;
    bool automaticChecks_ = true;
    bool automaticDownloads_ = true;
    std::optional<QDateTime> lastChecked_;
};

}  // namespace tavlo::platform
