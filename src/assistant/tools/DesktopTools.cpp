#include "assistant/tools/DesktopTools.h"

#include "assistant/tools/ComputerTool.h"
#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/ZiboScreenAura.h"

namespace tavlo::assistant::tools {

DesktopTools::DesktopTools(TargetWindow& target, ComputerTool& computer, ZiboScreenAura& glow)
    : target_(target), computer_(computer), glow_(glow) {}

bool DesktopTools::screenGlowActive() const {
    return glow_.isActive();
}

QCoro::Task<AssistantTools::Capture> DesktopTools::capture() {
    return target_.capture();
}

void DesktopTools::forgetCapture() {
    target_.forgetCapture();
}

QCoro::Task<> DesktopTools::execute(QList<ZiboComputerAction> actions, core::CancellationToken cancellation) {
    return computer_.execute(std::move(actions), std::move(cancellation));
}

}  // namespace tavlo::assistant::tools
