#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/Accessibility.h"

namespace tavlo::assistant::tools {

// Reads another application's window through its accessibility
// interface into a short numbered list of controls and texts for the model,
// and keeps the listed elements so that their numbers can be acted on later.
// read() blocks: call it off the main thread. Any thread may call.
class WindowReader {
public:
    // One element as the walk sees it: names cleaned, the check state as "on"/"off".
    struct Info {
        platform::AccessibleRole role = platform::AccessibleRole::Other;
        QString name;
        QString value;
        std::optional<QRect> frame;
        bool focused = false;
        bool enabled = true;
        QList<platform::AccessibleElement> children;
        // Those of the children shown over the window in a surface of their own, as a popover is.
        QList<platform::AccessibleElement> popovers;
    };
    // A listed element; its id is its index in the table.
    struct Entry {
        platform::AccessibleElement element;
        platform::AccessibleRole role = platform::AccessibleRole::Other;
        QString name;  // the shown name, else the shown value, uncut
    };
    // An element as it is now: its attributes and the identifying text the walk would give it.
    struct Current {
        Info info;
        QString name;
    };
    struct Table {
        QList<Entry> entries;
        qint64 pid = 0;                                      // the application the entries came from
        std::optional<platform::AccessibleElement> element;  // the window they lie in
        quint32 window = 0;                                  // that window as the desktop's window list names it
    };
    // Blocks the calling thread for the given time.
    using Pause = std::function<void(std::chrono::milliseconds)>;
    // The real pause: the thread sleeps.
    static void sleep(std::chrono::milliseconds duration);

    static constexpr int kMaxTaken = 5000;
    static constexpr int kMaxRowVisits = 60;
    static constexpr int kMaxRowTexts = 5;
    static constexpr std::chrono::milliseconds kRetryPause{600};
    static const QString kPixelHint;

    WindowReader(platform::Accessibility& accessibility, Pause pause);
    // Over the desktop's accessibility bus.
    static WindowReader& shared();

    // The list of the process's window `window` titled `title` (its front
    // window when none is), or a text saying it shows nothing useful; never fails.
    QString read(qint64 pid, quint32 window, const QString& title, int limit);
    // The table of the latest successful read.
    Table table() const;
    // The element as it is now; its place measured on the window of the latest read.
    std::optional<Info> attributes(const platform::AccessibleElement& element);
    // The element and the window of the latest read as they are now, read together.
    std::pair<std::optional<Current>, std::optional<Info>> current(const platform::AccessibleElement& element);
    platform::Accessibility& accessibility() { return accessibility_; }

    static Info infoOf(const platform::AccessibleInfo& raw);
    // The roles of fields: listed even when they show no text, by what they hold when they have no name.
    static bool isField(platform::AccessibleRole role);
    // Trimmed, with inner line feeds as spaces.
    static QString cleaned(const QString& text);

private:
    class Walk;
    // What an attempt listed.
    struct Listed {
        QString text;
        qsizetype count = 0;
        // So few elements that an application still building its tree could show them too.
        bool few = false;
    };
    std::optional<Listed> list(const platform::AccessibleElement& application, qint64 pid, quint32 window,
                               const QString& title, int limit);

    platform::Accessibility& accessibility_;
    Pause pause_;
    mutable std::mutex mutex_;
    Table table_;
};

}  // namespace tavlo::assistant::tools
