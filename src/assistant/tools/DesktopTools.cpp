#include "assistant/tools/DesktopTools.h"

#include "assistant/tools/ComputerTool.h"
#include "assistant/tools/ScreenTools.h"
#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/ZiboScreenAura.h"

namespace tavlo::assistant::tools {

DesktopTools::DesktopTools(const ZiboMail& mail, ZiboBrowsers& browsers, SpokenReplies& speech,
                           platform::Workspace& workspace, TargetWindow& target, ComputerTool& computer,
                           ZiboScreenAura& glow, ScreenTools& screen)
    : SystemTools(mail, browsers, speech, workspace),
      target_(target),
      computer_(computer),
      glow_(glow),
      screen_(screen) {}

bool DesktopTools::screenGlowActive() const {
    return glow_.isActive();
}

void DesktopTools::endScreenGlow() {
    glow_.end();
}

QCoro::Task<AssistantTools::Capture> DesktopTools::capture() {
    return target_.capture();
}

void DesktopTools::forgetCapture() {
    target_.forgetCapture();
}

QCoro::Task<QString> DesktopTools::readUI(int limit) {
    return screen_.readUI(limit);
}

QCoro::Task<QString> DesktopTools::uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                            core::CancellationToken cancellation) {
    return screen_.uiAction(id, std::move(action), std::move(text), submit, std::move(name), std::move(cancellation));
}

QCoro::Task<> DesktopTools::execute(QList<ZiboComputerAction> actions, core::CancellationToken cancellation) {
    return computer_.execute(std::move(actions), std::move(cancellation));
}

}  // namespace tavlo::assistant::tools
