#pragma once

#include "platform/linux/X11CompositingWatch.h"
#include "platform/linux/X11WindowKeyboard.h"
#include "platform/linux/X11WindowPinning.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude_views/VudeFixture.h"
#include "vude_views_x11/XTestPointer.h"

namespace tavlo::vude::views::test {

// The vude's owner over the test's services on a real X server, its windows
// handled with the pointer of another X client; a compositing manager counts
// as X reports it.
class VudeX11Fixture : public VudeFixture {
protected:
    platform::X11CompositingWatch compositingWatch;
    XTestPointer pointer;
    ZiboVudeLocal local{
        {*preferences, clock, bus, pocket, applications, weather, appearance, model,
         platform::X11WindowPinning::shared(), placement, controls, compositingWatch,
         platform::X11WindowKeyboard::shared()},
        {[this](VudeOwner& owner) -> QWidget* { return new ZiboVudeStrip(stripServices(&compositingWatch), owner); },
         [] { return new QWidget; }, [](const QString&) { return new QWidget; }}};
};

}  // namespace tavlo::vude::views::test
