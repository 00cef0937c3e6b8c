#pragma once

#include "platform/Accessibility.h"

namespace tavlo::test {

// The real accessibility passed through, every window read element by
// element unless a subclass reads windows otherwise.
class ForwardingAccessibility : public platform::Accessibility {
public:
    explicit ForwardingAccessibility(platform::Accessibility& real) : real_(real) {}
    bool available() override { return real_.available(); }
    void switchOnApplications() override { real_.switchOnApplications(); }
    std::optional<platform::AccessibleElement> application(qint64 pid) override { return real_.application(pid); }
    std::optional<platform::AccessibleElement> window(const platform::AccessibleElement& application,
                                                      quint32 desktopWindow, const QString& title) override {
        return real_.window(application, desktopWindow, title);
    }
    QList<std::optional<platform::AccessibleInfo>> read(const QList<platform::AccessibleElement>& elements) override {
        return real_.read(elements);
    }
    QList<std::optional<platform::AccessibleInfo>> readInWindow(
        const platform::AccessibleElement& window, const QList<platform::AccessibleElement>& elements) override {
        return real_.readInWindow(window, elements);
    }
    platform::ActionOutcome perform(const platform::AccessibleElement& element,
                                    platform::AccessibleAction action) override {
        return real_.perform(element, action);
    }
    void scrollIntoView(const platform::AccessibleElement& element) override { real_.scrollIntoView(element); }
    void focus(const platform::AccessibleElement& element) override { real_.focus(element); }
    std::optional<QString> text(const platform::AccessibleElement& element) override { return real_.text(element); }
    bool setText(const platform::AccessibleElement& element, const QString& text) override {
        return real_.setText(element, text);
    }

protected:
    platform::Accessibility& real_;
};

}  // namespace tavlo::test
