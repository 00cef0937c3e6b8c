#include "meetings/ffmpeg/FfmpegLogging.h"

Q_LOGGING_CATEGORY(lcMediaCodecs, "com.domren.tavlo.meetings.codecs")
