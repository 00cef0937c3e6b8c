#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QRect>
#include <QSet>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/Accessibility.h"
#include "platform/linux/AtSpiCacheTree.h"
#include "platform/linux/AtSpiWindowMemory.h"

namespace tavlo::platform {

// Other applications' accessibility over AT-SPI2: a connection of its own to
// the accessibility bus, whose address the session bus's org.a11y.Bus gives.
// Every request gives up after 1.5 s; the requests for a set of elements are
// sent together and then awaited, so a read costs one round of answers
// rather than one per request. A window's walk asks the application's cache
// for the whole window at once, over the application's own connection where
// its toolkit offers one, and each element then only for its place; an
// element the cache lacks only for what the walk uses of it. What a walk
// read is kept until the application tells of a change or its window moves
// (AtSpiWindowMemory), so that reading an unchanged window again asks only
// whether it changed and where it lies.
// Without an answering bus it reads nothing.
// Places come in the screen's device pixels, whatever scale either program
// draws at.
class AtSpiAccessibility : public Accessibility {
public:
    // Where the process's front window lies on screen, in device pixels.
    using WindowPlace = std::function<std::optional<QRect>(qint64 pid)>;

    explicit AtSpiAccessibility(WindowPlace windowPlace = frontWindowPlace);
    ~AtSpiAccessibility() override;
    AtSpiAccessibility(const AtSpiAccessibility&) = delete;
    AtSpiAccessibility& operator=(const AtSpiAccessibility&) = delete;

    static AtSpiAccessibility& shared();

    bool available() override;
    void switchOnApplications() override;
    std::optional<AccessibleElement> application(qint64 pid) override;
    std::optional<AccessibleElement> frontWindow(const AccessibleElement& application) override;
    QList<std::optional<AccessibleInfo>> read(const QList<AccessibleElement>& elements) override;
    ElementReads windowReads(const AccessibleElement& window) override;
    bool perform(const AccessibleElement& element, AccessibleAction action) override;
    void scrollIntoView(const AccessibleElement& element) override;
    void focus(const AccessibleElement& element) override;
    std::optional<QString> text(const AccessibleElement& element) override;
    bool setText(const AccessibleElement& element, const QString& text) override;

    // The accessibility role (AT-SPI's number) and state bits → the assistant's kind.
    static AccessibleRole roleOf(uint role, quint64 states);
    // The process's frontmost window among the desktop's windows (EWMH), in device pixels.
    static std::optional<QRect> frontWindowPlace(qint64 pid);

private:
    // How an application's places become the screen's device pixels.
    struct DevicePixels {
        double scale = 1;
        QPoint origin;
    };
    // What an application's toolkit tells of its places.
    struct Toolkit {
        // Asked for places on screen, GTK 4 on X11 gives them in its window's.
        bool windowRelative = false;
        // GTK draws at whole scales only; Qt at any.
        bool wholeScales = false;
    };

    std::optional<QDBusConnection> bus();
    std::shared_ptr<AtSpiWindowMemory> memory(const QDBusConnection& bus);
    // The walk's reads asked of the application, kept in `memory` when `changes` and `place` are known.
    ElementReads freshReads(const QDBusConnection& bus, const AccessibleElement& window,
                            std::shared_ptr<AtSpiWindowMemory> memory, std::optional<quint64> changes,
                            std::optional<QRect> place);
    // Where the application's front window lies on screen.
    std::optional<QRect> placeOf(const QDBusConnection& bus, const QString& service);
    QList<std::optional<AccessibleInfo>> readFromTree(const QDBusConnection& application, const AtSpiCacheTree& tree,
                                                      const QHash<QString, DevicePixels>& pixels,
                                                      const QList<AccessibleElement>& elements);
    QDBusConnection applicationConnection(const QDBusConnection& bus, const QString& service);
    // Called with mutex_ held or from the destructor.
    void disconnectPeers();
    void toDevicePixels(const QDBusConnection& bus, const QList<AccessibleElement>& elements,
                        QList<std::optional<AccessibleInfo>>& infos);
    QHash<QString, DevicePixels> devicePixelsOf(const QDBusConnection& bus, const QSet<QString>& services);
    DevicePixels devicePixelsAt(const QDBusConnection& bus, const QString& service, const QRect& place);
    static void applyDevicePixels(const QHash<QString, DevicePixels>& pixels, const QList<AccessibleElement>& elements,
                                  QList<std::optional<AccessibleInfo>>& infos);
    double scaleOf(const QDBusConnection& bus, const QString& service, const QRect& place, bool wholeScales);
    QHash<QString, Toolkit> toolkitsOf(const QDBusConnection& bus, const QSet<QString>& services);

    WindowPlace windowPlace_;
    std::mutex mutex_;
    // Each application's toolkit, by the application's name on the bus.
    QHash<QString, Toolkit> toolkits_;
    std::optional<QString> connectionName_;
    std::shared_ptr<AtSpiWindowMemory> memory_;
    // The names of the applications' own connections, by the applications' names on the bus.
    QHash<QString, QString> peerNames_;
};

}  // namespace tavlo::platform
