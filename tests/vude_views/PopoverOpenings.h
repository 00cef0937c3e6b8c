#pragma once

#include <QApplication>
#include <functional>
#include <initializer_list>
#include <utility>

#include "vude/views/VudePopover.h"
#include "vude/views/VudePopoverContent.h"
#include "vude/views/ZiboVudeStrip.h"

namespace tavlo::vude::views::test {

// The strip's popovers over the real views given; a popover given none is never opened.
class GivenPopoverContent : public VudePopoverContent {
public:
    std::function<QWidget*(std::function<void()>)> makeWidgets;
    std::function<QWidget*()> makeNotifications;

    QWidget* drawer(const QString&, const QString&) override { return nullptr; }
    QWidget* widgets(std::function<void()> close) override { return makeWidgets(std::move(close)); }
    QWidget* meet() override { return nullptr; }
    QWidget* notifications() override { return makeNotifications(); }
};

// Every widget in the process, and every object held by a window or by one of the long-lived `services`.
inline std::pair<qsizetype, qsizetype> widgetsAndObjects(std::initializer_list<const QObject*> services) {
    qsizetype objects = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) objects += 1 + window->findChildren<QObject*>().size();
    for (const QObject* service : services) objects += service->findChildren<QObject*>().size();
    return {QApplication::allWidgets().size(), objects};
}

// Opens `destination`'s popover on `strip` and closes it again, with what closing let go deleted. False when the
// popover did not show a `View`.
template <typename View>
bool openAndClose(ZiboVudeStrip& strip, const ZiboVudeDestination& destination) {
    strip.setDestination(destination);
    const bool shown = strip.popover() != nullptr && strip.popover()->findChild<View*>() != nullptr;
    QCoreApplication::processEvents();
    strip.setDestination(std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return shown;
}

}  // namespace tavlo::vude::views::test
