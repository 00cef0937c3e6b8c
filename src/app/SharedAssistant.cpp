#include "app/SharedAssistant.h"

#include "app/ports/DrawerController.h"
#include "assistant/ZiboAssistant.h"

namespace tavlo::app {

void SharedAssistant::ensureCreated() {
    assistant::ZiboAssistant::shared().setAuxiliaryPresenter(
        [&drawer = drawer_](bool presented) { drawer.setAuxiliaryPresented(presented); });
}

}  // namespace tavlo::app
