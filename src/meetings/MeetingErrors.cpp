#include "meetings/MeetingErrors.h"

#include "platform/ApplicationAudio.h"
#include "server/ServerError.h"

namespace tavlo::meetings {

QString meetingErrorText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::AudioError& error) {
        return error.message();
    } catch (...) {
        return server::userReadableText(std::current_exception());
    }
}

}  // namespace tavlo::meetings
