#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/PreferenceKey.h"
#include "vude/FocusEffects.h"

namespace tavlo::core {
class Preferences;
}
namespace tavlo::platform {
class SystemDockSettings;
}

namespace tavlo::vude {

// Keeps the system Vude out of sight: automatic hiding with a reveal delay of
// a year. The user's own two values are backed up first (`backup`) and put back exactly when it is shown again;
// the backup exists exactly while it is hidden, across restarts. Main thread;
// `setHidden` waits for the Vude's restart.
class VudeVisibility : public QObject, public SystemVude {
    Q_OBJECT
    Q_PROPERTY(bool hidden READ hidden NOTIFY hiddenChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    static const core::PreferenceKey<QByteArray> backup;
    static const QStringList keys;

    static VudeVisibility& shared();
    VudeVisibility(core::Preferences& preferences, platform::SystemDockSettings& dock, QObject* parent = nullptr);

    bool hidden() const override { return hidden_; }
    void setHidden(bool hidden) override;
    // The last failure, for the user; empty when none.
    QString error() const { return error_; }
    // Why hiding cannot work on this desktop, for the user, asked of the dock's preferences now; empty when they
    // can be reached.
    QString unreachableReason() const;

signals:
    void hiddenChanged();
    void errorChanged();

private:
    void hide();
    void show();
    void restart();
    void setError(const QString& error);
    void publishHidden(bool hidden);

    core::Preferences& preferences_;
    platform::SystemDockSettings& dock_;
    bool hidden_;
    QString error_;
};

}  // namespace tavlo::vude
