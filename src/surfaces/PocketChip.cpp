#include "surfaces/PocketChip.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "island/MokuIslandModel.h"
#include "pocket/PocketItem.h"
#include "surfaces/SurfaceEnvironment.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {

using namespace std::chrono_literals;

constexpr double chipPadding = 10, chipHeight = 26, chipGap = 5, chipSymbolPoints = 10, chipTitlePoints = 11.5,
                 countPoints = 10.5;
constexpr double targetScale = 1.08;

QFont chipTitleFont() {
    return ui::font(chipTitlePoints, QFont::DemiBold);
}

QFont countFont() {
    return ui::font(countPoints, QFont::Medium);
}

}  // namespace

PocketChip::PocketChip(const SurfaceEnvironment& environment, island::MokuIslandModel& model,
                       pocket::PocketDrawer drawer, QWidget* parent)
    : HoverButton(environment.appearance, parent),
      appearance_(environment.appearance),
      model_(model),
      drawer_(std::move(drawer)),
      scale_(environment.clock, environment.scheduler, this, [this](double) { update(); }) {
    setAccessibleName(drawer_.title());
    scale_.jump(targeted() ? targetScale : 1);
    setFixedSize(sizeHint());
    connect(&model_, &island::MokuIslandModel::pocketDropTargetChanged, this, &PocketChip::followTarget);
    connect(&model_, &island::MokuIslandModel::pocketDrawerIDChanged, this, [this] {
        followTarget();
        update();
    });
}

PocketChip::~PocketChip() {
    forgetFrame();
}

void PocketChip::setCount(int count) {
    if (count == count_) return;
    count_ = count;
    setFixedSize(sizeHint());
    update();
}

bool PocketChip::selected() const {
    return model_.pocketDrawerID() == drawer_.id;
}

bool PocketChip::targeted() const {
    return model_.pocketDropTarget() == drawer_.id && !selected();
}

void PocketChip::followTarget() {
    const double to = targeted() ? targetScale : 1;
    if (qFuzzyCompare(scale_.target(), to)) return;
    if (appearance_.reduceMotion())
        scale_.jump(to);
    else
        scale_.run(to, 400ms, ValueAnimation::Curve::spring);
}

QSizeF PocketChip::capsuleSize() const {
    const double width = 2 * chipPadding + ui::symbolSide(chipSymbolPoints) + chipGap +
                         QFontMetricsF(chipTitleFont()).horizontalAdvance(drawer_.title()) + chipGap +
                         QFontMetricsF(countFont()).horizontalAdvance(QString::number(count_));
    return {width, chipHeight};
}

// Room for the targeted scale around the capsule, so the grown chip is not cut.
QSize PocketChip::sizeHint() const {
    const QSizeF capsule = capsuleSize();
    return QSize(qCeil(capsule.width() * targetScale), qCeil(capsule.height() * targetScale));
}

void PocketChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = appearance_.dark();
    const bool filled = selected() || targeted();
    const QSizeF size = capsuleSize();
    painter.translate(QRectF(rect()).center());
    painter.scale(scale_.value(), scale_.value());
    const QRectF capsule(QPointF(-size.width() / 2, -size.height() / 2), size);
    QPainterPath path;
    path.addRoundedRect(capsule, chipHeight / 2, chipHeight / 2);
    painter.fillPath(path, filled ? ui::colors::accent() : ui::colors::ink(dark, 0.08));

    const QColor ink = filled ? ui::colors::accentInk() : ui::colors::ink(dark);
    double x = capsule.left() + chipPadding;
    const double side = ui::symbolSide(chipSymbolPoints);
    ui::drawSymbol(painter,
                   drawer_.id == pocket::kInboxDrawerID ? QStringLiteral("tray.fill") : QStringLiteral("folder.fill"),
                   QRectF(x, -side / 2, side, side), ink);
    x += side + chipGap;
    painter.setFont(chipTitleFont());
    painter.setPen(ink);
    const double titleWidth = QFontMetricsF(chipTitleFont()).horizontalAdvance(drawer_.title());
    painter.drawText(QRectF(x, capsule.top(), titleWidth + 1, chipHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     drawer_.title());
    x += titleWidth + chipGap;
    painter.setFont(countFont());
    painter.setPen(selected() ? ui::colors::withOpacity(ui::colors::accentInk(), 0.7) : ui::colors::secondary(dark));
    painter.drawText(QRectF(x, capsule.top(), capsule.right() - x, chipHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(count_));
}

bool PocketChip::event(QEvent* event) {
    const bool handled = HoverButton::event(event);
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (isVisible()) recordFrame();
            break;
        case QEvent::Hide:
            forgetFrame();
            break;
        default:
            break;
    }
    return handled;
}

void PocketChip::recordFrame() {
    auto frames = model_.pocketChipFrames();
    const QRectF frame(mapToGlobal(QPoint(0, 0)), QSizeF(size()));
    if (frames.value(drawer_.id) == frame && frames.contains(drawer_.id)) return;
    frames.insert(drawer_.id, frame);
    model_.setPocketChipFrames(frames);
}

void PocketChip::forgetFrame() {
    if (!model_.pocketChipFrames().contains(drawer_.id)) return;
    auto frames = model_.pocketChipFrames();
    frames.remove(drawer_.id);
    model_.setPocketChipFrames(frames);
}

}  // namespace tavlo::surfaces
