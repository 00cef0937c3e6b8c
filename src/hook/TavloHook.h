#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The hook recorder: a coding agent runs tavlo-hook once per hook event, with
// the event as JSON on standard input, and the session's record in the activity
// file follows the event.
namespace TavloHook {

// Handles one event given the whole of standard input. Returns the exit status;
// `standardError` receives the line to print: the failure, or the notice that a
// damaged activity file was kept aside.
int main(std::string_view standardInput, std::string& standardError);

// The one line printed on standard error when an event cannot be recorded.
std::string failureMessage(std::string_view description);

// The one line printed on standard error when the activity file could not be
// decoded and was kept aside before the event was recorded in a new one.
std::string damagedFileMessage(const std::filesystem::path& keptAt, std::string_view damage);

// The line printed on standard error for each of the data folder and the lock
// that stays open to others.
std::string notPrivateMessage(std::string_view reason);

}  // namespace TavloHook
