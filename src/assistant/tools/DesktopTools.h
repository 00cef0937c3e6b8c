#pragma once

#include "assistant/PlaceholderTools.h"

namespace tavlo::assistant::tools {

class ComputerTool;
class TargetWindow;
class ZiboScreenAura;

// The assistant's tool set with the desktop tools in place: the target
// window's capture, computer steps and the screen glow; the rest still comes
// from the placeholders.
class DesktopTools final : public PlaceholderTools {
public:
    DesktopTools(TargetWindow& target, ComputerTool& computer, ZiboScreenAura& glow);

    bool screenGlowActive() const override;
    QCoro::Task<Capture> capture() override;
    void forgetCapture() override;
    QCoro::Task<> execute(QList<ZiboComputerAction> actions, core::CancellationToken cancellation) override;

private:
    TargetWindow& target_;
    ComputerTool& computer_;
    ZiboScreenAura& glow_;
};

}  // namespace tavlo::assistant::tools
