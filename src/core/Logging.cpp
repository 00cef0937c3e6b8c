#include "core/Logging.h"

Q_LOGGING_CATEGORY(lcApp, "com.domren.tavlo.app")
Q_LOGGING_CATEGORY(lcLauncher, "com.domren.tavlo.launcher")
Q_LOGGING_CATEGORY(lcServer, "com.domren.tavlo.server")
Q_LOGGING_CATEGORY(lcSpeech, "com.domren.tavlo.speech")
Q_LOGGING_CATEGORY(lcLive, "com.domren.tavlo.live")
Q_LOGGING_CATEGORY(lcPlatform, "com.domren.tavlo.platform")
