#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QPoint>
#include <QSet>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/Accessibility.h"

namespace tavlo::platform {

// Other applications' accessibility over AT-SPI2: a connection of its own to
// the accessibility bus, whose address the session bus's org.a11y.Bus gives.
// Every request gives up after 1.5 s; the requests for a set of elements are
// sent together and then awaited, so a read costs one round of answers
// rather than one per request. Without an answering bus it reads nothing.
// Places come in screen coordinates: a toolkit that answers in its window's
// (GTK 4 on X11) has them moved by that window's origin on screen.
class AtSpiAccessibility : public Accessibility {
public:
    // Where the process's front window lies on screen.
    using WindowOrigin = std::function<std::optional<QPoint>(qint64 pid)>;

    explicit AtSpiAccessibility(WindowOrigin windowOrigin = frontWindowOrigin);
    ~AtSpiAccessibility() override;
    AtSpiAccessibility(const AtSpiAccessibility&) = delete;
    AtSpiAccessibility& operator=(const AtSpiAccessibility&) = delete;

    static AtSpiAccessibility& shared();

    bool available() override;
    void switchOnApplications() override;
    std::optional<AccessibleElement> application(qint64 pid) override;
    std::optional<AccessibleElement> frontWindow(const AccessibleElement& application) override;
    QList<std::optional<AccessibleInfo>> read(const QList<AccessibleElement>& elements) override;
    bool perform(const AccessibleElement& element, AccessibleAction action) override;
    void scrollIntoView(const AccessibleElement& element) override;
    void focus(const AccessibleElement& element) override;
    std::optional<QString> text(const AccessibleElement& element) override;
    bool setText(const AccessibleElement& element, const QString& text) override;

    // The accessibility role (AT-SPI's number) and state bits → the assistant's kind.
    static AccessibleRole roleOf(uint role, quint64 states);
    // The origin of the process's frontmost window among the desktop's windows (EWMH).
    static std::optional<QPoint> frontWindowOrigin(qint64 pid);

private:
    std::optional<QDBusConnection> bus();
    void toScreen(const QDBusConnection& bus, const QList<AccessibleElement>& elements,
                  QList<std::optional<AccessibleInfo>>& infos);
    QList<QString> windowRelativeServices(const QDBusConnection& bus, const QSet<QString>& services);

    WindowOrigin windowOrigin_;
    std::mutex mutex_;
    // Whether each application (by its bus name) gives places in its window rather than on screen.
    QHash<QString, bool> windowRelative_;
    std::optional<QString> connectionName_;
};

}  // namespace tavlo::platform
