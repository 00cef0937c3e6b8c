#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <mutex>

#include "platform/Accessibility.h"

namespace tavlo::platform {

// An accessibility tree that a test builds by hand. Elements are named by a
// path; each application is the service "pid:<pid>". Actions are recorded,
// and a text set by setText (or typed by a test) is what text() then reads.
class MemoryAccessibility : public Accessibility {
public:
    struct Node {
        AccessibleInfo info;
        bool readable = true;
        bool editable = true;
        bool takesFocus = true;
        QList<AccessibleAction> actions;  // what perform() succeeds with
        bool answersActions = true;       // false: perform() asks, and no answer comes
        // The window of the popup (an open menu, a popover drawn in a window of its own) that holds the element.
        std::optional<quint32> popupWindow;
    };
    struct Performed {
        QString path;
        QString what;  // "press", "open", "scroll", "focus", "set_text"
        QString text;
    };

    bool available() override;
    void switchOnApplications() override;
    std::optional<AccessibleElement> application(qint64 pid) override;
    // There is no desktop here: `desktopWindow` is not looked at.
    std::optional<AccessibleElement> window(const AccessibleElement& application, quint32 desktopWindow,
                                            const QString& title) override;
    QList<std::optional<AccessibleInfo>> read(const QList<AccessibleElement>& elements) override;
    QList<std::optional<AccessibleInfo>> readInWindow(const AccessibleElement& window,
                                                      const QList<AccessibleElement>& elements) override;
    PressTarget pressTarget(const AccessibleElement& window, const AccessibleElement& element, QPoint point) override;
    std::optional<QRect> scrollView(const AccessibleElement& window, const AccessibleElement& element) override;
    std::optional<ToggleState> toggleState(const AccessibleElement& window, const AccessibleElement& element) override;
    bool slidesPages(const AccessibleElement& window) override;
    bool onPageLeaving(const AccessibleElement& window, const AccessibleElement& element) override;
    std::optional<quint32> popupWindow(const AccessibleElement& window, const AccessibleElement& element) override;
    std::optional<QString> openPopupOutside(const AccessibleElement& window, const AccessibleElement& element) override;
    ActionOutcome perform(const AccessibleElement& element, AccessibleAction action) override;
    void scrollIntoView(const AccessibleElement& element) override;
    void focus(const AccessibleElement& element) override;
    std::optional<QString> text(const AccessibleElement& element) override;
    bool setText(const AccessibleElement& element, const QString& text) override;

    // Test side; call before the code under test runs, or from its thread.
    static QString serviceOf(qint64 pid);
    AccessibleElement element(qint64 pid, const QString& path) const { return {serviceOf(pid), path}; }
    // Adds (or replaces) a node under `parent` ("" for the application itself).
    Node& add(qint64 pid, const QString& parent, const QString& path, AccessibleInfo info);
    Node& node(qint64 pid, const QString& path);
    void setFrontWindow(qint64 pid, const QString& path);
    void removeApplication(qint64 pid);

    bool answering = true;
    int switchedOn = 0;                    // calls of switchOnApplications()
    int readCalls = 0;                     // calls of read()
    int elementsRead = 0;                  // elements asked for in them
    QList<AccessibleElement> readWindows;  // the windows readInWindow() was given, in order
    QList<Performed> performed;
    // What a press at a point reaches, measured against the element; unset, the tree cannot tell.
    std::function<PressTarget(const AccessibleElement& element, QPoint point)> pressTargets;
    // What the lists an element scrolls in show; unset, nothing scrolls.
    std::function<std::optional<QRect>(const AccessibleElement& element)> scrollViews;
    // What a control that toggles shows; unset, nothing toggles.
    std::function<std::optional<ToggleState>(const AccessibleElement& element)> toggleStates;
    // Whether the windows slide their pages in and out, and which elements lie on a page sliding out.
    bool pagesSlide = false;
    std::function<bool(const AccessibleElement& element)> pagesLeaving;
    // The name of the menu open outside which a press on the element would only close it; unset, none is open.
    std::function<std::optional<QString>(const AccessibleElement& element)> openPopups;

private:
    Node* find(const AccessibleElement& element);
    void record(const AccessibleElement& element, const QString& what, const QString& text = {});

    mutable std::recursive_mutex mutex_;
    QHash<QString, QHash<QString, Node>> applications_;  // service → path → node
    QHash<QString, QString> frontWindows_;               // service → path
};

}  // namespace tavlo::platform
