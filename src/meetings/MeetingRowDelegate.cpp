#include "meetings/MeetingRowDelegate.h"

#include <QPainter>

#include "meetings/MeetingLine.h"
#include "meetings/MeetingListModel.h"
#include "ui/Colors.h"
#include "ui/ColourRoles.h"
#include "ui/FocusRing.h"
#include "ui/Plates.h"

namespace tavlo::meetings {
namespace {

MeetingLine lineOf(const QStyleOptionViewItem& option, const QModelIndex& index) {
    return {QStringLiteral("waveform"),
            ui::roleColour(ui::ColourRole::text, option.palette),
            index.data(MeetingListModel::TitleRole).toString(),
            index.data(MeetingListModel::SubtitleRole).toString(),
            option.font,
            option.font};
}

}  // namespace

void MeetingRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QPalette& palette = option.palette;
    const QColor primary = ui::roleColour(ui::ColourRole::text, palette);
    const bool lit = option.state.testAnyFlags(QStyle::State_MouseOver | QStyle::State_Selected);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    ui::paintPlate(*painter, option.rect, MeetingLine::radius, ui::colors::withOpacity(primary, lit ? 0.07 : 0.035));
    // The row the keyboard is on, when the list has the keyboard.
    if (option.state.testFlag(QStyle::State_HasFocus))
        ui::paintFocusRing(*painter, option.rect, MeetingLine::radius,
                           ui::roleColour(ui::ColourRole::accentText, palette));
    lineOf(option, index).paint(*painter, option.rect, palette);
    painter->restore();
}

QSize MeetingRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {option.rect.width(), lineOf(option, index).height()};
}

}  // namespace tavlo::meetings
