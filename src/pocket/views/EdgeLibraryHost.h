#pragma once

#include <QString>

#include <functional>

namespace tavlo::pocket::views {

// What surrounds the edge library: on the other system the drawer panel,
// which Linux does not have, so whatever embeds the library answers here.
class EdgeLibraryHost {
public:
    virtual ~EdgeLibraryHost() = default;
    // An in-place editor opened, with its cancel for Escape and while the
    // host keeps itself open on clicks outside; or it closed (no cancel).
    virtual void setAuxiliary(bool presented, std::function<void()> cancel) = 0;
    // The settings window on the drawer page; the host hides itself first.
    virtual void openDrawerSettings() = 0;
    // Puts the prompt into the chat composer and brings the conversation up; nothing is sent.
    virtual void askAssistant(const QString& prompt) = 0;
};

}  // namespace tavlo::pocket::views
