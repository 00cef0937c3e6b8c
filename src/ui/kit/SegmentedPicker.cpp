#include "ui/kit/SegmentedPicker.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/RadioTabStop.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {
namespace {

constexpr double kTrackRadius = 8;
constexpr double kSegmentRadius = 6;
// The track's edge round the segments, where the chosen plate leaves the track showing.
constexpr int kTrackInset = 2;
constexpr int kSegmentSideInset = 12;
constexpr int kSegmentHeight = 26;

}  // namespace

PickerSegment::PickerSegment(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setCheckable(true);
    // Exclusive with its siblings, so assistive technology hears a radio button of a group.
    setAutoExclusive(true);
    setFont(ui::font(12, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize PickerSegment::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 2 * kSegmentSideInset, kSegmentHeight};
}

void PickerSegment::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plate = rect();
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    if (isChecked())
        ui::paintPlate(painter, plate, kSegmentRadius, ZiboUI::accentText());
    else if (isDown() || underMouse())
        ui::paintPlate(painter, plate, kSegmentRadius, withOpacity(SettingsTheme::contrast(), isDown() ? 0.12 : 0.06));
    painter.setPen(isChecked() ? SettingsTheme::base() : SettingsTheme::text());
    painter.setFont(font());
    painter.drawText(plate.adjusted(kSegmentSideInset / 2.0, 0, -kSegmentSideInset / 2.0, 0), Qt::AlignCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width() - kSegmentSideInset));
    painter.setOpacity(1.0);
    if (!hasFocus()) return;
    ui::paintFocusRing(painter, plate, kSegmentRadius, ZiboUI::accentText());
    // On the chosen plate, of the ring's own ink, a line of the window colour inside the ring shows it.
    if (isChecked()) {
        painter.setPen(QPen(SettingsTheme::base(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ui::continuousRoundedRect(plate.adjusted(2.5, 2.5, -2.5, -2.5), kSegmentRadius - 2));
    }
}

SegmentedPicker::SegmentedPicker(const QString& name, const QStringList& titles, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    setAccessibleName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kTrackInset, kTrackInset, kTrackInset, kTrackInset);
    row->setSpacing(kTrackInset);
    int widest = 0;
    for (const QString& title : titles) {
        auto* segment = new PickerSegment(title, this);
        widest = std::max(widest, segment->sizeHint().width());
        group_->addButton(segment, int(group_->buttons().size()));
        row->addWidget(segment, 1);
    }
    // Segments of one width, as one control's parts.
    for (QAbstractButton* segment : group_->buttons()) segment->setMinimumWidth(widest);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    new RadioTabStop(
        group_->buttons(), [this] { return chosen(); }, this);
    connect(group_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked) emit chosenChanged(index);
    });
}

QList<QAbstractButton*> SegmentedPicker::segments() const {
    return group_->buttons();
}

int SegmentedPicker::chosen() const {
    return group_->checkedId();
}

void SegmentedPicker::choose(int index) {
    // An exclusive group keeps one button checked; choosing none needs it let go for a moment.
    group_->setExclusive(false);
    for (QAbstractButton* segment : group_->buttons()) segment->setChecked(group_->id(segment) == index);
    group_->setExclusive(true);
}

void SegmentedPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ui::paintPlate(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kTrackRadius,
                   withOpacity(SettingsTheme::contrast(), 0.06), SettingsTheme::stroke(), 1);
}

}  // namespace tavlo::ui::kit
