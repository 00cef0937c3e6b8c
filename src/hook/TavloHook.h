#pragma once

#include <string>
#include <string_view>

// The hook recorder: a coding agent runs tavlo-hook once per hook event, with
// the event as JSON on standard input, and the session's record in the activity
// file follows the event.
namespace TavloHook {

// Handles one event given the whole of standard input. Returns the exit status;
// on failure `standardError` receives the message to print.
int main(std::string_view standardInput, std::string& standardError);

// The one line printed on standard error when an event cannot be recorded.
std::string failureMessage(std::string_view description);

}  // namespace TavloHook
