#pragma once

#include "assistant/tools/SystemTools.h"

namespace tavlo::assistant::tools {

class ComputerTool;
class ScreenTools;
class TargetWindow;
class ZiboScreenAura;

// The assistant's whole tool set: the desktop tools (the target window's
// capture, reading and operating its controls, computer steps and the screen
// glow) over the system tools and the searches.
class DesktopTools final : public SystemTools {
public:
    DesktopTools(const ZiboMail& mail, ZiboBrowsers& browsers, SpokenReplies& speech, platform::Workspace& workspace,
                 TargetWindow& target, ComputerTool& computer, ZiboScreenAura& glow, ScreenTools& screen);

    bool screenGlowActive() const override;
    void endScreenGlow() override;
    QCoro::Task<Capture> capture() override;
    void forgetCapture() override;
    QCoro::Task<QString> readUI(int limit) override;
    QCoro::Task<QString> uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                  core::CancellationToken cancellation) override;
    QCoro::Task<> execute(QList<ZiboComputerAction> actions, core::CancellationToken cancellation) override;

private:
    TargetWindow& target_;
    ComputerTool& computer_;
    ZiboScreenAura& glow_;
    ScreenTools& screen_;
};

}  // namespace tavlo::assistant::tools
