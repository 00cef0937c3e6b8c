#pragma once

#include <QObject>

namespace tavlo::settings {

// The drawer store's account sync as the account page drives it. The
// operations return at once; their outcome shows in the published state.
class SettingsSync : public QObject {
    Q_OBJECT
public:
    virtual QString syncStatus() const = 0;
    virtual bool syncConflict() const = 0;
    // A resolution runs; the store ignores another one meanwhile.
    virtual bool resolvingConflict() const = 0;
    virtual void synchronize() = 0;
    virtual void resolveConflict(bool useLocal) = 0;

signals:
    void changed();
};

}  // namespace tavlo::settings
