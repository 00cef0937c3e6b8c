#include "surfaces/PlaceholderLaterViews.h"

#include <QWidget>

namespace tavlo::surfaces {

namespace {

QWidget* standIn(const char* name) {
    auto* view = new QWidget;
    view->setObjectName(QString::fromLatin1(name));
    return view;
}

}  // namespace

QWidget* PlaceholderLaterViews::chatTab() {
    return standIn("MokuIslandChatView");
}

QWidget* PlaceholderLaterViews::meetTab() {
    return standIn("MokuIslandMeetView");
}

QWidget* PlaceholderLaterViews::notificationsTab(bool) {
    return standIn("MokuIslandNotificationsView");
}

QWidget* PlaceholderLaterViews::focusCard() {
    return standIn("IslandFocusCard");
}

QWidget* PlaceholderLaterViews::focusWidget() {
    return standIn("IslandFocusWidget");
}

QWidget* PlaceholderLaterViews::weatherWidget() {
    return standIn("IslandWeatherWidget");
}

}  // namespace tavlo::surfaces
