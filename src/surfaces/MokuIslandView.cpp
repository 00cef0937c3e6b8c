#include "surfaces/MokuIslandView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "core/Localization.h"
#include "island/MokuIslandModel.h"
#include "island/MokuNowPlaying.h"
#include "surfaces/Fades.h"
#include "surfaces/IslandControls.h"
#include "surfaces/LiveConversation.h"
#include "surfaces/MokuIslandShape.h"
#include "surfaces/PillContent.h"
#include "surfaces/ZiboFace.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/SchemeFollowing.h"
#include "ui/SoftShadow.h"
#include "ui/SpokenNotice.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

using namespace std::chrono_literals;
using Curve = ValueAnimation::Curve;

namespace {

// The toast: accent-ink text on an accent capsule.
class ToastBubble : public QLabel {
public:
    explicit ToastBubble(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setFont(ui::font(11.5, QFont::DemiBold));
        setContentsMargins(10, 5, 10, 5);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, ui::colors::accentInk());
        setPalette(colours);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        const QRectF box = rect();
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(capsule, ui::colors::accent());
        painter.end();
        QLabel::paintEvent(event);
    }
};

struct Shadow {
    double opacity, radius, y;
};

Shadow pillShadow(bool open, bool hasNotch) {
    if (open) return {0.45, 22, 10};
    return {hasNotch ? 0.0 : 0.25, 8, 3};
}

QColor windowBackground(bool dark) {
    return ui::colors::islandBackground(dark);
}

}  // namespace

MokuIslandView::MokuIslandView(IslandViewServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      restingOpacity_(
          services_.environment.clock, services_.environment.scheduler, this,
          [this](double) {
              applyContentFades();
              update();
          },
          services_.model.restingOpacity()),
      contentEntry_(
          services_.environment.clock, services_.environment.scheduler, this, [this](double) { applyContentFades(); },
          1),
      toastEntry_(
          services_.environment.clock, services_.environment.scheduler, this, [this](double) { placeChildren(); }, 0) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(core::localized("Zibo adası"));
    toast_ = new ToastBubble(this);
    toast_->hide();
    observeModel();
    rebuildContent();
    syncToast();
    syncLive();
}

void MokuIslandView::observeModel() {
    using Model = island::MokuIslandModel;
    Model* model = &services_.model;
    const auto rebuild = [this] {
        contentDirty_ = true;
        rebuildContent();
    };
    for (auto signal :
         {&Model::openChanged, &Model::activityChanged, &Model::hasNotchChanged, &Model::notchWidthChanged,
          &Model::notchHeightChanged, &Model::tabChanged, &Model::reduceMotionChanged})
        connect(model, signal, this, rebuild);
    for (auto signal :
         {&Model::dropTargetedChanged, &Model::topInsetChanged, &Model::alignmentChanged, &Model::freeGeometryChanged})
        connect(model, signal, this, [this] {
            placeChildren();
            update();
        });
    connect(model, &Model::hoveringChanged, this, [this] {
        for (ZiboFace* face : findChildren<ZiboFace*>(QStringLiteral("pillFace")))
            face->setFaceSize(services_.model.hovering() ? 24 : 22);
        placeChildren();
        update();
    });
    connect(model, &Model::expressionChanged, this, [this] {
        for (ZiboFace* face : findChildren<ZiboFace*>(QStringLiteral("pillFace")))
            face->setExpression(services_.model.expression());
    });
    for (auto signal : {&Model::openChanged, &Model::hoveringChanged, &Model::dropTargetedChanged,
                        &Model::emphasizedChanged, &Model::idleOpacityChanged})
        connect(model, signal, this, [this] {
            const double target = services_.model.restingOpacity();
            if (services_.environment.appearance.reduceMotion()) return restingOpacity_.jump(target);
            restingOpacity_.run(target, 350ms, Curve::easeInOut);
        });
    connect(model, &Model::toastChanged, this, [this] { syncToast(); });
    connect(&services_.media, &island::MokuNowPlaying::trackChanged, this, rebuild);
    connect(&services_.media, &island::MokuNowPlaying::artworkChanged, this, rebuild);
    connect(&services_.live, &LiveConversation::changed, this, [this] { syncLive(); });
    ui::rebuildOnSchemeChange(*this, services_.environment.appearance, [this, rebuild] {
        rebuild();
        update();
    });
}

bool MokuIslandView::dark() const {
    return services_.environment.appearance.dark();
}

double MokuIslandView::shoulder() const {
    if (!services_.model.hasNotch()) return 0;
    return services_.model.open() ? 14 : 7;
}

double MokuIslandView::corner() const {
    if (services_.model.open()) return 30;
    return services_.model.hasNotch() ? 11 : 17;
}

QRectF MokuIslandView::pillRect() const {
    const island::MokuIslandModel& model = services_.model;
    const QSizeF size = model.size();
    const QSizeF pill(size.width() + 2 * shoulder(), size.height());
    if (const std::optional<QPointF> offset = model.freeOffset(size)) return QRectF(*offset, pill);
    double x = (width() - pill.width()) / 2;
    if (model.alignment() == island::MokuIslandAlignment::leading) x = 12;
    if (model.alignment() == island::MokuIslandAlignment::trailing) x = width() - 12 - pill.width();
    return QRectF(QPointF(x, model.topInset()), pill);
}

QPainterPath MokuIslandView::clipShape() const {
    const QRectF pill = pillRect();
    if (services_.model.hasNotch()) return MokuIslandShape{shoulder(), corner()}.path(pill);
    QPainterPath path;
    path.addRoundedRect(pill, corner(), corner());
    return path;
}

void MokuIslandView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(restingOpacity_.value());
    const island::MokuIslandModel& model = services_.model;
    const QPainterPath shape = clipShape();
    const Shadow shadow = pillShadow(model.open(), model.hasNotch());
    ui::paintPathShadow(painter, shape, ui::colors::shadow(shadow.opacity), shadow.radius, QPointF(0, shadow.y));
    painter.fillPath(shape, windowBackground(dark()));
    if (!model.hasNotch()) {
        QPainterPath border;
        border.addRoundedRect(pillRect().adjusted(0.5, 0.5, -0.5, -0.5), corner() - 0.5, corner() - 0.5);
        painter.strokePath(border, QPen(ui::colors::ink(dark(), 0.1), 1));
    }
    if (model.dropTargeted()) {
        const QColor outline = ui::colors::withOpacity(ui::colors::accent(), 0.9);
        if (model.hasNotch()) {
            painter.strokePath(shape, QPen(outline, 1.5));
        } else {
            QPainterPath inner;
            inner.addRoundedRect(pillRect().adjusted(0.75, 0.75, -0.75, -0.75), corner(), corner());
            painter.strokePath(inner, QPen(outline, 1.5));
        }
    }
}

QWidget* MokuIslandView::makeClosedRow() {
    const island::MokuIslandModel& model = services_.model;
    const bool hasArtwork = !services_.media.artwork().isNull();
    const PillViewInputs inputs{services_.environment, model.expression(),   model.hovering(),
                                model.hasNotch(),      model.reduceMotion(), services_.media.artwork()};
    QWidget* leading = makeLeadingView(pillLeading(model.activity(), model.hasNotch(), hasArtwork), inputs);
    QWidget* trailing = makeTrailingView(pillTrailing(model.activity(), services_.media.track()), inputs);
    leading->setObjectName(QStringLiteral("pillLeading"));
    trailing->setObjectName(QStringLiteral("pillTrailing"));
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(0);
    const double side = model.hasNotch() ? 0 : 10;
    layout->setContentsMargins(qRound(shoulder() + side), 0, qRound(shoulder() + side), 0);
    if (model.hasNotch()) {
        const int half = qRound((model.closedSize().width() - model.notchWidth()) / 2);
        leading->setFixedWidth(half);
        trailing->setFixedWidth(half);
    }
    layout->addWidget(leading, 0, Qt::AlignVCenter);
    layout->addSpacing(qRound(model.hasNotch() ? model.notchWidth() : 6));
    layout->addStretch(1);
    layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

void MokuIslandView::rebuildContent() {
    if (!contentDirty_ || (!isVisible() && content_)) return;
    contentDirty_ = false;
    const bool open = services_.model.open();
    const bool entering = content_ && open != contentOpen_;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    contentOpen_ = open;
    auto* wrapper = new QWidget(this);
    wrapper->setObjectName(QStringLiteral("pillContent"));
    auto* layout = new QHBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    if (open) {
        QWidget* panel = services_.makeOpenPanel ? services_.makeOpenPanel() : new QWidget;
        panel->setObjectName(QStringLiteral("openPanel"));
        openPanel_ = panel;
        layout->setContentsMargins(qRound(shoulder() + 16), 0, qRound(shoulder() + 16), 0);
        layout->addWidget(panel);
    } else {
        layout->addWidget(makeClosedRow());
    }
    content_ = wrapper;
    const bool animate = entering && !services_.environment.appearance.reduceMotion();
    if (!animate) {
        contentEntry_.jump(1);
    } else {
        contentEntry_.jump(0);
        if (open)
            contentEntry_.run(1, 260ms, Curve::easeOut, 60ms);
        else
            contentEntry_.run(1, 200ms, Curve::easeOut, 100ms);
    }
    placeChildren();
    wrapper->show();
    toast_->raise();
    update();
}

void MokuIslandView::applyContentFades() {
    const double entry = contentEntry_.value();
    setFade(content_, restingOpacity_.value() * (contentOpen_ ? 1 : entry));
    if (contentOpen_) setReveal(openPanel_, entry);
}

void MokuIslandView::placeChildren() {
    const QRectF pill = pillRect();
    if (content_) content_->setGeometry(pill.toAlignedRect());
    if (ring_) ring_->setGeometry(rect());
    if (toast_->isVisible()) {
        toast_->adjustSize();
        const double entry = toastEntry_.value();
        const QSize size = toast_->size();
        // Hanging 30 points below the pill's bottom edge; it slides down from the top as it comes.
        const double y = pill.bottom() + 30 - size.height() - (1 - entry) * size.height();
        toast_->move(qRound(pill.center().x() - size.width() / 2.0), qRound(y));
        setFade(toast_, entry);
    }
}

void MokuIslandView::syncToast() {
    const std::optional<QString>& text = services_.model.toast();
    if (!text) {
        toast_->hide();
        toastEntry_.jump(0);
        return;
    }
    const bool news = !toast_->isVisible() || toast_->text() != *text;
    toast_->setText(*text);
    toast_->show();
    if (news) ui::announce(*toast_, *text);
    toast_->raise();
    if (services_.environment.appearance.reduceMotion())
        toastEntry_.jump(1);
    else
        toastEntry_.run(1, 200ms, Curve::easeOut);
    placeChildren();
}

void MokuIslandView::syncLive() {
    delete ring_;
    if (!services_.live.isActive()) return;
    ring_ = services_.live.makeRing(clipShape(), services_.live.speaking(), this);
    if (!ring_) return;
    ring_->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeChildren();
    ring_->show();
}

void MokuIslandView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void MokuIslandView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    rebuildContent();
}

void MokuIslandView::mousePressEvent(QMouseEvent* event) {
    if (!pillRect().contains(event->position())) return QWidget::mousePressEvent(event);
    pressedAt_ = event->position();
    dragging_ = false;
}

void MokuIslandView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_) return;
    const bool mayDrag = services_.model.freeGeometry().has_value() && !services_.model.open();
    if (!mayDrag) return;
    if (!dragging_ && QLineF(*pressedAt_, event->position()).length() < dragDistance) return;
    dragging_ = true;
    services_.island.dragChanged();
}

void MokuIslandView::mouseReleaseEvent(QMouseEvent*) {
    if (!pressedAt_) return;
    pressedAt_.reset();
    if (dragging_) {
        dragging_ = false;
        services_.island.dragEnded();
        return;
    }
    if (services_.model.open()) return;
    services_.island.openInVude(services_.model.tab());
}

}  // namespace tavlo::surfaces
