#include "meetings/MeetingLiveBanner.h"

#include <QPainter>

#include "meetings/MeetingLine.h"
#include "ui/Colors.h"
#include "ui/ColourRoles.h"
#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/Typography.h"

namespace tavlo::meetings {

MeetingLiveBanner::MeetingLiveBanner(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("banner"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Lit under the pointer, as a meeting's row.
    setAttribute(Qt::WA_Hover);
}

void MeetingLiveBanner::showRecording(const QString& title, const QString& status, bool recording) {
    title_ = title;
    status_ = status;
    recording_ = recording;
    setText(title + QLatin1Char('\n') + status);
    update();
}

QColor MeetingLiveBanner::plate() const {
    return ui::colors::withOpacity(ui::roleColour(ui::ColourRole::accent, palette()), underMouse() ? 0.14 : 0.08);
}

MeetingLine MeetingLiveBanner::line() const {
    return {symbol(), ui::roleColour(recording_ ? ui::ColourRole::error : ui::ColourRole::secondaryText, palette()),
            title_,   status_,
            font(),   ui::captionFont(font())};
}

QSize MeetingLiveBanner::sizeHint() const {
    return {320, line().height()};
}

QSize MeetingLiveBanner::minimumSizeHint() const {
    return {160, line().height()};
}

void MeetingLiveBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ui::paintPlate(painter, rect(), MeetingLine::radius, plate());
    if (hasFocus())
        ui::paintFocusRing(painter, rect(), MeetingLine::radius, ui::roleColour(ui::ColourRole::accentText, palette()));
    line().paint(painter, rect(), palette());
}

}  // namespace tavlo::meetings
