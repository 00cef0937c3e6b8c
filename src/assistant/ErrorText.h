#pragma once

#include <QString>
#include <exception>

namespace tavlo::assistant {

// The failure's text as the completion shows it: a user text where the
// error has one, else the error's own description.
QString errorMessage(std::exception_ptr failure);

// The failure's text as the model reads it after "Tool failed: ": English
// where the assistant worded it, else errorMessage() in the English of the
// localisation table.
QString toolFailureText(std::exception_ptr failure);

// The text a failed run shows the user: errorMessage(), except that an
// unreadable server reply gets one plain sentence.
QString failureText(std::exception_ptr failure);

// Everything known about the failure, for the development trace.
QString diagnosticText(std::exception_ptr failure);

}  // namespace tavlo::assistant
