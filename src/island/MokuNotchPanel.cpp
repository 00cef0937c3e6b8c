#include "island/MokuNotchPanel.h"

#include <QVBoxLayout>
#include <QWindow>

#include "platform/TaskbarListing.h"

namespace tavlo::island {

namespace {

constexpr Qt::WindowFlags panelFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                       Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;

}  // namespace

MokuNotchPanel::MokuNotchPanel(QWidget* parent) : QWidget(parent, panelFlags) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    // A part of the program's own interface, not a window to switch to.
    platform::keepOutOfTaskbars(*this, [this] { return windowHandle(); });
}

void MokuNotchPanel::setInputRegion(const std::optional<QRegion>& region) {
    if (region == inputRegion()) return;
    if (region) {
        setMask(*region);
    } else {
        clearMask();
    }
}

std::optional<QRegion> MokuNotchPanel::inputRegion() const {
    const QRegion region = mask();
    if (region.isEmpty()) return std::nullopt;
    return region;
}

MokuNotchPanel* makeIslandPanel(QWidget* view) {
    auto* panel = new MokuNotchPanel;
    panel->setObjectName(QStringLiteral("MokuIslandPanel"));
    panel->resize(800, 480);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* host = view != nullptr ? view : new QWidget;
    host->setObjectName(QStringLiteral("MokuIslandHostView"));
    layout->addWidget(host);
    return panel;
}

}  // namespace tavlo::island
