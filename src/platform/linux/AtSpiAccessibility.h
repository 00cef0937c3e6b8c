#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/Accessibility.h"
#include "platform/DesktopWindows.h"
#include "platform/linux/AtSpiCacheTree.h"

namespace tavlo::platform {

// Other applications' accessibility over AT-SPI2: a connection of its own to
// the accessibility bus, whose address the session bus's org.a11y.Bus gives.
// Every request gives up after 1.5 s; the requests for a set of elements are
// sent together and then awaited, so a read costs one round of answers
// rather than one per request. A window's walk asks the application's cache
// for the whole window at once, over the application's own connection where
// its toolkit offers one, and each element then only for its place (unless
// the toolkit's states already say it lies in view and the walk needs no
// more); an element the cache lacks only for what the walk uses of it. Nothing read is
// kept from one read to the next: toolkits do not tell of every change, so
// only what the application answers now shows the window as it is.
// Without an answering bus it reads nothing.
// Places come in the screen's device pixels, whatever scale either program
// draws at, measured on the window the elements lie in.
class AtSpiAccessibility : public Accessibility {
public:
    // Where the process's window of that title lies on screen, in device pixels.
    using WindowPlace = std::function<std::optional<QRect>(qint64 pid, const QString& title)>;

    explicit AtSpiAccessibility(WindowPlace windowPlace = placeOnScreen);
    ~AtSpiAccessibility() override;
    AtSpiAccessibility(const AtSpiAccessibility&) = delete;
    AtSpiAccessibility& operator=(const AtSpiAccessibility&) = delete;

    static AtSpiAccessibility& shared();

    bool available() override;
    void switchOnApplications() override;
    std::optional<AccessibleElement> application(qint64 pid) override;
    std::optional<AccessibleElement> window(const AccessibleElement& application, quint32 desktopWindow,
                                            const QString& title) override;
    QList<std::optional<AccessibleInfo>> read(const QList<AccessibleElement>& elements) override;
    QList<std::optional<AccessibleInfo>> readInWindow(const AccessibleElement& window,
                                                      const QList<AccessibleElement>& elements) override;
    ElementReads windowReads(const AccessibleElement& window, WindowPlaces places) override;
    // Going down from the window, at each level the last child whose place
    // holds the point: toolkits draw later children over earlier ones, and
    // hand a press to the one on top, while AT-SPI's own GetAccessibleAtPoint
    // answers the first (GTK 3 and Qt alike), the one underneath.
    // Inside an open menu, measured from the menu down.
    PressTarget pressTarget(const AccessibleElement& window, const AccessibleElement& element, QPoint point) override;
    std::optional<quint32> popupWindow(const AccessibleElement& window, const AccessibleElement& element) override;
    // GTK 3's popovers slide out: a popover is a panel that its parent, the control it hangs from, does not count
    // among its children.
    bool inSlidingPopover(const AccessibleElement& window, const AccessibleElement& element) override;
    bool slidesPages(const AccessibleElement& window) override;
    bool onPageLeaving(const AccessibleElement& window, const AccessibleElement& element) override;
    // Looks a few levels down from the window, where toolkits hang their open menus and popovers.
    std::optional<QString> openPopupOutside(const AccessibleElement& window, const AccessibleElement& element) override;
    std::optional<bool> menuShown(const AccessibleElement& element) override;
    ActionOutcome perform(const AccessibleElement& element, AccessibleAction action) override;
    std::optional<QRect> scrollView(const AccessibleElement& window, const AccessibleElement& element) override;
    // The row shown at the middle of the list, against the element among the list's children.
    std::optional<int> sideOfShownRows(const AccessibleElement& window, const AccessibleElement& element) override;
    std::optional<QRect> clickPart(const AccessibleElement& window, const AccessibleElement& element) override;
    std::optional<ToggleState> toggleState(const AccessibleElement& window, const AccessibleElement& element) override;
    void scrollIntoView(const AccessibleElement& element) override;
    void focus(const AccessibleElement& element) override;
    std::optional<QString> text(const AccessibleElement& element) override;
    bool setText(const AccessibleElement& element, const QString& text) override;

    // The accessibility role (AT-SPI's number) and state bits → the assistant's kind.
    static AccessibleRole roleOf(uint role, quint64 states);
    // The process's frontmost window titled `title` among the desktop's
    // windows (EWMH), else its frontmost one, in device pixels.
    static std::optional<QRect> placeOnScreen(qint64 pid, const QString& title);
    // The own title of the desktop's window `id` (EWMH); none when it is not on screen.
    static std::optional<QString> titleOnScreen(quint32 id);
    // The desktop's window `id` (EWMH); none when it is not on screen.
    static std::optional<DesktopWindow> onScreen(quint32 id);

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
        // GTK 3 says "showing" only of an element in view: mapped, its parents
        // visible, and inside the shown part of the viewport it scrolls in.
        bool showingMeansInView = false;
        // GTK 4 keeps "visible" and the last place of what it no longer shows:
        // the controls of a stack's or notebook's other pages, of a hidden window.
        bool keepsPlacesOfUnmapped = false;
        // GTK 3 slides a closed popover out, still showing, while presses already go through it.
        bool slidesPopoversOut = false;
        // GTK 3 slides a stack's page in and out where the program asks it to.
        bool slidesPages = false;
    };
    // What the window manager tells of a desktop window, against which an application's accessible windows are
    // matched.
    struct WindowState {
        DesktopWindow window;
        bool active = false;
        bool modal = false;
        // The titles of the process's other windows on screen.
        QStringList othersTitles;
        // Whether an accessible window's place, `place`, is shaped as the window or its frame.
        bool shapedAs(const QRect& place) const;
        bool namesAnother(const QString& name) const;
    };
    static WindowState stateOf(const DesktopWindow& window);
    // A popup window of the application's, its place in the application's own pixels, on its window as GTK 4
    // gives places.
    struct Popup {
        quint32 window = 0;
        QRect place;
    };
    // GTK 4 draws a popover in a surface of its own (`popup`), yet gives it the place of the control it hangs from,
    // and its parts places inside that: each off by `shift`.
    struct Popover {
        QString path;  // the popover's own
        QPoint shift;
        quint32 popup = 0;
    };
    // What a walk over `window` asks of its elements beside the tree's answer.
    struct TreeWalk {
        AccessibleElement window;
        // Places only of the window and of the elements not marked "showing".
        bool placesOfShownLeftOut = false;
        bool keepsPlacesOfUnmapped = false;
        // The application's popups shown when the walk began, and the popovers found in them so far with the
        // parts read of them, by path.
        QList<Popup> popups;
        std::shared_ptr<QHash<QString, Popover>> popovers;
        // The containers found on notebook pages shown, up to the window, so far.
        std::shared_ptr<QSet<QString>> onPagesShown;
    };

    std::optional<QDBusConnection> bus();
    // Whether each of `elements` of `window` has a part drawn at `point` (the screen's device pixels), where its
    // toolkit keeps places for what it does not show; true where that toolkit cannot tell, and on the others.
    std::optional<qsizetype> drawnOnTopAt(const AccessibleElement& window, const QList<AccessibleElement>& candidates,
                                          const QList<std::optional<AccessibleInfo>>& infos, QPoint point);
    QList<bool> drawnAt(const AccessibleElement& window, const QList<AccessibleElement>& elements, QPoint point);
    // The open menu of `window` that `element` lies in (or is); none when it lies in the window itself.
    std::optional<AccessibleElement> popupHolding(const AccessibleElement& window, const AccessibleElement& element);
    // Whether a container is the one sought, by its AT-SPI role and its index among its parent's children (-1 where
    // the parent does not count it among them).
    using ContainerTest = std::function<bool(uint role, int indexInParent)>;
    // The first of the element and its containers below `window` that `is` picks.
    std::optional<AccessibleElement> containerWhere(const AccessibleElement& window, const AccessibleElement& element,
                                                    const ContainerTest& is);
    // The shown popups of the application of `window`, where its toolkit places popovers on the window (GTK 4).
    QList<Popup> popupsOf(const QDBusConnection& bus, const AccessibleElement& window);
    // The shift to the popup whose size is that of `frame`, and that popup: GTK 4 gives a popover that frame.
    static std::optional<std::pair<QPoint, quint32>> popupSized(const QList<Popup>& popups, const QRect& frame);
    // The popover that each of `elements` lies in (or is), by index, found by its containers' places.
    static QHash<qsizetype, Popover> popoversHolding(const QDBusConnection& bus, const AccessibleElement& window,
                                                     const QList<Popup>& popups,
                                                     const QList<AccessibleElement>& elements);
    // The popover of `window` that `element` lies in (or is), where its toolkit draws popovers apart (GTK 4).
    std::optional<Popover> popoverOf(const AccessibleElement& window, const AccessibleElement& element);
    // The element's containers, by path.
    QSet<QString> ancestorsOf(const AccessibleElement& element);
    // Whether a container of the element (of `ancestors`) among `candidates` has the place of the part `chosen`
    // and is not drawn there.
    bool switchedAway(const AccessibleElement& window, const QList<AccessibleElement>& candidates,
                      const QList<std::optional<AccessibleInfo>>& infos, qsizetype chosen,
                      const QSet<QString>& ancestors, QPoint point);
    static QString popupName(const QDBusConnection& bus, const AccessibleElement& popup);
    // Whether `reached`, another object than `element`, is the same row of an item view, handed out anew.
    bool sameRowAnew(const AccessibleElement& window, const AccessibleElement& element, const AccessibleInfo& reached);
    // The press walk from `start`, the window or the popup that holds `element`, down to the point.
    PressTarget pressTargetBelow(const AccessibleElement& window, const AccessibleElement& start,
                                 const AccessibleElement& element, QPoint point);
    // Moves the places of the elements read in a popover to where it is drawn; the indices of those it moved.
    QSet<qsizetype> placeInPopovers(const QDBusConnection& bus, const AccessibleElement& window,
                                    const QList<AccessibleElement>& elements,
                                    QList<std::optional<AccessibleInfo>>& infos);
    // As placeInPopovers() for a walk, which reads a popover's parent before it and it before its parts. Of the
    // children the cache tells, only those whose role a popover has are asked where they are.
    static QSet<qsizetype> placeWalkedPopovers(const QDBusConnection& application, const AtSpiCacheTree& tree,
                                               const TreeWalk& walk, const QList<AccessibleElement>& elements,
                                               QList<std::optional<AccessibleInfo>>& infos);
    // Reads as read() does, with places measured on `window` for its application's elements.
    QList<std::optional<AccessibleInfo>> readElements(const QList<AccessibleElement>& elements,
                                                      const std::optional<AccessibleElement>& window);
    QList<std::optional<AccessibleInfo>> readFromTree(const QDBusConnection& application, const AtSpiCacheTree& tree,
                                                      const TreeWalk& walk, const QHash<QString, DevicePixels>& pixels,
                                                      const QList<AccessibleElement>& elements);
    QDBusConnection applicationConnection(const QDBusConnection& bus, const QString& service);
    // Called with mutex_ held or from the destructor.
    void disconnectPeers();
    void toDevicePixels(const QDBusConnection& bus, const QList<AccessibleElement>& elements,
                        const std::optional<AccessibleElement>& window, QList<std::optional<AccessibleInfo>>& infos);
    // Measured on `window`: its place on screen against the size its application gives it.
    std::optional<DevicePixels> devicePixelsOn(const QDBusConnection& bus, const AccessibleElement& window);
    static void applyDevicePixels(const QHash<QString, DevicePixels>& pixels, const QList<AccessibleElement>& elements,
                                  QList<std::optional<AccessibleInfo>>& infos);
    static double scaleOf(const QRect& place, const QRect& size, bool wholeScales);
    QHash<QString, Toolkit> toolkitsOf(const QDBusConnection& bus, const QSet<QString>& services);
    // Of the elements of `window`, whose toolkit keeps places for what it does not show: empties the places of
    // those not shown, forgets those of the ones in a popover's own surface, and marks disabled those a disabled
    // container holds.
    // Those of `elements` at `indices` that lie on a notebook page whose tab is not selected. `onPagesShown` holds
    // the paths of elements known to lie on pages shown, up to the window; those found so are added.
    static QList<qsizetype> onPagesNotSelected(const QDBusConnection& bus, const AccessibleElement& window,
                                               const QList<AccessibleElement>& elements,
                                               const QList<qsizetype>& indices, QSet<QString>& onPagesShown);
    // Those of `elements` at `indices` that a container not sensitive holds.
    static QList<qsizetype> heldByInsensitive(const QDBusConnection& bus, const AccessibleElement& window,
                                              const QList<AccessibleElement>& elements,
                                              const QList<qsizetype>& indices);
    // Those at the indices `placed` are known drawn in a popover; `onPagesShown` as onPagesNotSelected() takes it.
    static void dropPlacesOfUnmapped(const QDBusConnection& bus, const AccessibleElement& window,
                                     const QList<AccessibleElement>& elements,
                                     QList<std::optional<AccessibleInfo>>& infos, const QSet<qsizetype>& placed,
                                     QSet<QString>& onPagesShown);

    WindowPlace windowPlace_;
    std::mutex mutex_;
    // Each application's toolkit, by the application's name on the bus.
    QHash<QString, Toolkit> toolkits_;
    std::optional<QString> connectionName_;
    // The names of the applications' own connections, by the applications' names on the bus.
    QHash<QString, QString> peerNames_;
};

}  // namespace tavlo::platform
