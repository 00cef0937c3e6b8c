#include "meetings/MeetingsWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/CrampedScroll.h"
#include "ui/WindowFit.h"

namespace tavlo::meetings {

MeetingsWindow::MeetingsWindow(MokuMeeting& meeting, server::MokuNotes& notes,
                               MokuMeetingView::PlaybackFactory makePlayback, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Zibo Meet"));
    resize(520, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 20);
    view_ = new MokuMeetingView(meeting, notes, std::move(makePlayback));
    // The recorder's page needs more height than a 1024 by 768 screen at scale 2 leaves above the strip: it scrolls.
    layout->addWidget(ui::scrolledWhenCramped(view_));
}

void MeetingsWindow::present() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) ui::fitOnScreen(*this, *screen, ui::WindowPlace::centred);
    show();
    raise();
    activateWindow();
}

void MeetingsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tavlo::meetings
