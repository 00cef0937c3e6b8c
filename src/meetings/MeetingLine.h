#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QPalette;
class QRect;

namespace tavlo::meetings {

// What a meeting's row and the live recording's banner show, from left to right: a mark in a frame 24 wide, the title
// in medium weight over a second line in the secondary colour, and a chevron; 12 in from every side of a plate of
// corner radius 10. Both lines are cut at the width.
struct MeetingLine {
    static constexpr double radius = 10;
    static constexpr int padding = 12;

    QString symbol;
    QColor symbolColour;
    QString title;
    QString subtitle;
    QFont font;
    QFont subtitleFont;

    // Its height at its fonts.
    int height() const;
    // Draws the mark, the two lines and the chevron 12 in from the sides of `plate`.
    void paint(QPainter& painter, const QRect& plate, const QPalette& palette) const;
};

}  // namespace tavlo::meetings
