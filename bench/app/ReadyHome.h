#pragma once

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/SocketFolder.h"

namespace tavlo::bench {

// A home in which onboarding is finished, so tavlo starts in its ready form,
// on the Qt platform `platform` ("offscreen", or "xcb" on a display). Its
// runtime folder, where tavlo listens for later starts, is `runtime`, made
// from test::socketFolderTemplate(): under a long TMPDIR neither the home's
// data folder nor a runtime folder inside the home has room for the socket's
// path, and tavlo would refuse to start.
inline QProcessEnvironment readyHome(const QTemporaryDir& root, const QTemporaryDir& runtime, const QString& platform) {
    const QString home = root.path();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("TAVLO_DATA_DIR"), home + QStringLiteral("/data"));
    QDir().mkpath(home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("com.domren.tavlo.app.info=true"));

    core::Preferences preferences(home + QStringLiteral("/.config/tavlo/preferences.json"));
    onboarding::MokuOnboardingGate::completed.write(preferences, true);
    return environment;
}

}  // namespace tavlo::bench
