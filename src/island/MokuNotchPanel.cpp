#include "island/MokuNotchPanel.h"

#include <QVBoxLayout>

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
}

void MokuNotchPanel::setAllowsKey(bool allows) {
    allowsKey_ = allows;
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, !allows);
    setAttribute(Qt::WA_X11DoNotAcceptFocus, !allows);
}

void MokuNotchPanel::setIgnoresMouseEvents(bool ignores) {
    if (ignores == ignoresMouseEvents()) return;
    setWindowFlag(Qt::WindowTransparentForInput, ignores);
}

bool MokuNotchPanel::ignoresMouseEvents() const {
    return windowFlags().testFlag(Qt::WindowTransparentForInput);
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
