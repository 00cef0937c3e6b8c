#pragma once

#include <QLoggingCategory>

// Categories carry the bundle identifier's prefix so a user can filter one
// feature with QT_LOGGING_RULES ("com.domren.tavlo.speech.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcLauncher)
Q_DECLARE_LOGGING_CATEGORY(lcServer)
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)
Q_DECLARE_LOGGING_CATEGORY(lcLive)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
