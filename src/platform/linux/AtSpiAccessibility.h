#pragma once

#include <QDBusConnection>
#include <mutex>
#include <optional>

#include "platform/Accessibility.h"

namespace tavlo::platform {

// Other applications' accessibility over AT-SPI2: a connection of its own to
// the accessibility bus, whose address the session bus's org.a11y.Bus gives.
// Every request gives up after 1.5 s; the requests for a set of elements are
// sent together and then awaited, so a read costs one round of answers
// rather than one per request. Without an answering bus it reads nothing.
class AtSpiAccessibility : public Accessibility {
public:
    AtSpiAccessibility() = default;
    ~AtSpiAccessibility() override;
    AtSpiAccessibility(const AtSpiAccessibility&) = delete;
    AtSpiAccessibility& operator=(const AtSpiAccessibility&) = delete;

    static AtSpiAccessibility& shared();

    bool available() override;
    std::optional<AccessibleElement> application(qint64 pid) override;
    std::optional<AccessibleElement> frontWindow(const AccessibleElement& application) override;
    QList<std::optional<AccessibleInfo>> read(const QList<AccessibleElement>& elements) override;
    bool perform(const AccessibleElement& element, AccessibleAction action) override;
    void scrollIntoView(const AccessibleElement& element) override;
    void focus(const AccessibleElement& element) override;
    std::optional<QString> text(const AccessibleElement& element) override;
    bool setText(const AccessibleElement& element, const QString& text) override;

    // The accessibility role name (as AT-SPI spells it) and state bits → the assistant's kind.
    static AccessibleRole roleOf(const QString& roleName, quint64 states);

private:
    std::optional<QDBusConnection> bus();

    std::mutex mutex_;
    std::optional<QString> connectionName_;
};

}  // namespace tavlo::platform
