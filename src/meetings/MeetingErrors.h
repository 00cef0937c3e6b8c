#pragma once

#include <QString>
#include <exception>

namespace tavlo::meetings {

// The text the recorder shows for any failure of its steps.
QString meetingErrorText(std::exception_ptr failure);

}  // namespace tavlo::meetings
