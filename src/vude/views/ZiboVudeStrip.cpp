#include "vude/views/ZiboVudeStrip.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "core/Localization.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "island/MokuHomeCard.h"
#include "island/MokuIslandModel.h"
#include "island/MokuIslandPreferences.h"
#include "island/MokuNotchIsland.h"
#include "platform/DesktopWindows.h"
#include "pocket/PocketDrop.h"
#include "pocket/PocketStore.h"
#include "surfaces/ZiboFace.h"
#include "ui/Colors.h"
#include "ui/FocusRing.h"
#include "ui/SchemeFollowing.h"
#include "ui/SchemePalette.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudeApplications.h"
#include "vude/ZiboVudeLayout.h"
#include "vude/ZiboVudePlacement.h"
#include "vude/ZiboWeather.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/VudeOwner.h"
#include "vude/views/VudePanel.h"
#include "vude/views/VudePopover.h"
#include "vude/views/VudePopoverContent.h"

namespace tavlo::vude::views {
namespace {

using island::MokuIslandTab;
using stripLayout::Control;

constexpr double faceSize = 36;
constexpr double symbolSide = 15;

// The font drawer titles are measured and drawn in.
QFont titleFont() {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    return font;
}

QFont smallTitleFont() {
    QFont font = QApplication::font();
    font.setPixelSize(9);
    return font;
}

// Whole degrees and the degree sign read the same in every language of the table.
QString temperatureText(int degrees) {
    return QStringLiteral("%1°").arg(degrees);
}

bool offersDroppable(const QMimeData& data) {
    return data.hasFormat(QString::fromLatin1(pocket::kPocketItemType)) || data.hasUrls() || data.hasText();
}

void drawCentredSymbol(QPainter& painter, const QString& name, const QRectF& frame, const QColor& colour) {
    const QRectF square(frame.center() - QPointF(symbolSide / 2, symbolSide / 2), QSizeF(symbolSide, symbolSide));
    ui::drawSymbol(painter, name, square, colour);
}

// Six dots a finger can find: the handle the strip is dragged by.
void drawGrip(QPainter& painter, const QRectF& rect, const QColor& primary) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::colors::withOpacity(primary, 0.45 * 0.55));
    for (const double dx : {-2.5, 2.5})
        for (const double dy : {-4.0, 0.0, 4.0}) painter.drawEllipse(rect.center() + QPointF(dx, dy), 1.0, 1.0);
}

// The chosen destination's plate behind its control.
void fillSelection(QPainter& painter, const QRectF& rect, const QColor& accent, double opacity) {
    QPainterPath selected;
    selected.addRoundedRect(rect, 9, 9);
    painter.fillPath(selected, ui::colors::withOpacity(accent, opacity));
}

// A drawer's symbol and title: side by side along a horizontal strip, the title under the symbol in a column. A
// title that runs past `shown` (the end of the drawer section) ends in an ellipsis there, not cut mid-letter.
void drawSymbolAndTitle(QPainter& painter, const QString& symbol, const QString& title, const QRectF& frame,
                        const QRectF& shown, bool vertical, const QColor& primary) {
    if (vertical) {
        painter.setFont(smallTitleFont());
        const QFontMetricsF metrics(painter.font());
        const double height = symbolSide + 4 + metrics.height();
        const double top = frame.center().y() - height / 2;
        ui::drawSymbol(painter, symbol, QRectF(frame.center().x() - symbolSide / 2, top, symbolSide, symbolSide),
                       primary);
        painter.setPen(primary);
        painter.drawText(QRectF(frame.left(), top + symbolSide + 4, frame.width(), metrics.height()), Qt::AlignCenter,
                         metrics.elidedText(title, Qt::ElideRight, frame.width()));
        return;
    }
    painter.setFont(titleFont());
    const QRectF inner = frame.adjusted(10, 0, -10, 0);
    ui::drawSymbol(painter, symbol, QRectF(inner.left(), frame.center().y() - symbolSide / 2, symbolSide, symbolSide),
                   primary);
    painter.setPen(primary);
    QRectF text = inner.adjusted(symbolSide + 6, 0, 0, 0);
    text.setRight(std::min(text.right(), shown.right()));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(painter.font()).elidedText(title, Qt::ElideRight, text.width() + 1));
}

}  // namespace

// The colours and orientation every control of one frame is drawn with.
struct ZiboVudeStrip::Ink {
    QColor primary;
    QColor secondary;
    QColor accent;
    bool vertical;
};

ZiboVudeStrip::ZiboVudeStrip(VudeStripServices services, VudeOwner& owner, QWidget* parent)
    : QWidget(parent), services_(services), owner_(owner) {
    setObjectName(QStringLiteral("ZiboVudeStrip"));
    setAcceptDrops(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // By Tab only: a click acts on its button and leaves no ring.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Vude"));
    face_ = new surfaces::ZiboFace(services_.face, services_.model.expression(), faceSize, true, this);
    face_->setAttribute(Qt::WA_TransparentForMouseEvents);
    face_->setAccessibleName(QStringLiteral("Zibo AI"));

    connect(&services_.model, &island::MokuIslandModel::expressionChanged, this,
            [this] { face_->setExpression(services_.model.expression()); });
    connect(&services_.model, &island::MokuIslandModel::notificationCountChanged, this, qOverload<>(&QWidget::update));
    connect(&services_.pocket, &pocket::PocketStore::drawersChanged, this, &ZiboVudeStrip::relayout);
    connect(&services_.applications, &ZiboVudeApplications::applicationsChanged, this, &ZiboVudeStrip::relayout);
    connect(&services_.weather, &ZiboWeather::nowChanged, this, &ZiboVudeStrip::relayout);
    ui::followScheme(*this, services_.appearance, [this] {
        stillUnderFace_ = QPixmap();
        update();
    });
    connect(&services_.preferences, &core::Preferences::changed, this, [this](const QString& key) {
        static const QStringList watched = {island::homeCards::key(island::MokuHomeCard::weather),
                                            vudePreferences::scaleKey.name, vudePreferences::placementKey.name,
                                            vudePreferences::freeVerticalKey.name};
        if (watched.contains(key)) relayout();
    });
    observe();
    relayout();
    ui::hearDrawnParts(*this);
}

ZiboVudeStrip::~ZiboVudeStrip() {
    delete popover_;
}

void ZiboVudeStrip::observe() {
    auto& bus = services_.bus;
    bus.observe(vudeNotifications::select, this, [this](const core::Notification& n) { select(n); });
    bus.observe(vudeNotifications::toggleDay, this, [this](const core::Notification& n) {
        if (destination_ == ZiboVudeDestination::day()) {
            setDestination(std::nullopt);
            return;
        }
        // Opened by a key press, the popover takes the keys, so its controls are reached by Tab at once; closed,
        // it gives them back to the window that had them.
        setDestination(ZiboVudeDestination::day());
        if (n.object.toBool()) handPopoverTheKeys(true);
    });
    bus.observe(vudeNotifications::takeKeys, this, [this](const core::Notification&) { handPopoverTheKeys(false); });
    bus.observe(vudeNotifications::dismiss, this, [this](const core::Notification&) { setDestination(std::nullopt); });
    bus.observe(vudeNotifications::position, this, [this](const core::Notification& n) {
        setDestination(std::nullopt);
        attachmentEdge_ =
            n.object.metaType() == QMetaType::fromType<VudeEdge>() ? n.object.value<VudeEdge>() : VudeEdge::bottom;
    });
}

void ZiboVudeStrip::select(const core::Notification& notification) {
    if (notification.object.metaType() != QMetaType::fromType<MokuIslandTab>()) return;
    const auto tab = notification.object.value<MokuIslandTab>();
    switch (tab) {
        case MokuIslandTab::pocket:
        case MokuIslandTab::ai:
            show(ZiboVudeDestination::surface(tab));
            return;
        case MokuIslandTab::home:
            setDestination(ZiboVudeDestination::day());
            return;
        case MokuIslandTab::meet:
        case MokuIslandTab::notifications:
        case MokuIslandTab::shelf:
        case MokuIslandTab::clipboard:
            // The shelf and clipboard have no popover here: any open one closes.
            setDestination(ZiboVudeDestination::surface(tab));
            return;
    }
}

void ZiboVudeStrip::show(const ZiboVudeDestination& destination) {
    using Kind = ZiboVudeDestination::Kind;
    if (destination.kind == Kind::settings) {
        setDestination(std::nullopt);
        owner_.toggleSettings();
        return;
    }
    if (destination.kind == Kind::surface && destination.tab == MokuIslandTab::pocket) {
        setDestination(std::nullopt);
        owner_.showDrawerEditor();
        return;
    }
    if (destination.kind == Kind::surface && destination.tab == MokuIslandTab::ai) {
        setDestination(std::nullopt);
        owner_.showChat();
        return;
    }
    setDestination(destination_ == destination ? std::nullopt : std::optional(destination));
}

void ZiboVudeStrip::setDestination(const std::optional<ZiboVudeDestination>& destination) {
    destination_ = destination;
    update();
    updatePopover();
}

bool ZiboVudeStrip::vertical() const {
    return vudePreferences::isVertical(services_.preferences);
}

double ZiboVudeStrip::scale() const {
    return ZiboVudeLayout::scale(vudePreferences::storedScale(services_.preferences));
}

QSizeF ZiboVudeStrip::vudeSize() const {
    QScreen* screen = island::MokuNotchIsland::targetScreen(services_.preferences);
    const QSizeF visible = screen != nullptr ? QSizeF(screen->availableGeometry().size()) : QSizeF(800, 600);
    const bool weather = island::homeCards::isOn(island::MokuHomeCard::weather, services_.preferences) &&
                         services_.weather.now().has_value();
    const auto& drawers = services_.pocket.drawers();
    const int pinned = int(services_.applications.applications().size());
    QSizeF size;
    if (vertical()) {
        size = {72, ZiboVudeLayout::verticalLength(int(drawers.size()), pinned, weather)};
    } else {
        QStringList titles;
        for (const auto& drawer : drawers) titles.append(drawer.title());
        size = {ZiboVudeLayout::horizontalLength(titles, pinned, weather), 62};
    }
    size *= scale();
    return {std::min(size.width(), visible.width() - 28), std::min(size.height(), visible.height() - 28)};
}

stripLayout::Geometry ZiboVudeStrip::geometryNow() const {
    stripLayout::Input input;
    input.vertical = vertical();
    input.scale = scale();
    input.size = vudeSize();
    for (const auto& drawer : services_.pocket.drawers())
        input.drawerTitleWidths.append(ZiboVudeLayout::titleWidth(drawer.title()));
    input.addDrawerTitleWidth = ZiboVudeLayout::titleWidth(core::localized("Çekmece"));
    input.applications = int(services_.applications.applications().size());
    input.weather = island::homeCards::isOn(island::MokuHomeCard::weather, services_.preferences) &&
                    services_.weather.now().has_value();
    if (input.weather) {
        const QFontMetricsF metrics(titleFont());
        const QString text = temperatureText(services_.weather.now()->temperature);
        input.temperature = {metrics.horizontalAdvance(text), metrics.height()};
    }
    return stripLayout::layout(input);
}

void ZiboVudeStrip::relayout() {
    geometry_ = geometryNow();
    drawerScroll_ =
        std::clamp(drawerScroll_, 0.0,
                   std::max(0.0, geometry_.drawerContentLength - (vertical() ? geometry_.drawerSection.height()
                                                                             : geometry_.drawerSection.width())));
    applicationScroll_ = std::clamp(
        applicationScroll_, 0.0,
        std::max(0.0, geometry_.applicationContentLength -
                          (vertical() ? geometry_.applicationSection.height() : geometry_.applicationSection.width())));
    stillUnderFace_ = QPixmap();
    focusedPart_ = std::min(focusedPart_, partCount() - 1);
    const QRectF face = controlRect(Control::face);
    face_->setFaceSize(faceSize * scale());
    face_->setGeometry(face.toAlignedRect());
    // The panel's rounded shape follows the body.
    if (auto* panel = qobject_cast<VudePanel*>(window()))
        panel->setBody(stripLayout::bodyInset * scale(), stripLayout::bodyRadius * scale());
    update();
}

double ZiboVudeStrip::sectionScroll(Control control) const {
    if (control == Control::drawer || control == Control::addDrawer) return drawerScroll_;
    if (control == Control::application) return applicationScroll_;
    return 0;
}

QRectF ZiboVudeStrip::controlRect(Control control, int index) const {
    for (const auto& slot : geometry_.controls) {
        if (slot.control != control || slot.index != index) continue;
        const double scroll = sectionScroll(control);
        const QRectF shifted = slot.rect.translated(vertical() ? 0 : -scroll, vertical() ? -scroll : 0);
        const double s = scale();
        return {shifted.x() * s, shifted.y() * s, shifted.width() * s, shifted.height() * s};
    }
    return {};
}

std::optional<ZiboVudeStrip::Hit> ZiboVudeStrip::hitAt(QPointF position) const {
    const QPointF unscaled = position / scale();
    for (const auto& slot : geometry_.controls) {
        const double scroll = sectionScroll(slot.control);
        const QRectF rect = slot.rect.translated(vertical() ? 0 : -scroll, vertical() ? -scroll : 0);
        if (!rect.contains(unscaled)) continue;
        if ((slot.control == Control::drawer || slot.control == Control::addDrawer) &&
            !geometry_.drawerSection.contains(unscaled))
            continue;
        if (slot.control == Control::application && !geometry_.applicationSection.contains(unscaled)) continue;
        return Hit{slot.control, slot.index};
    }
    return std::nullopt;
}

std::optional<QString> ZiboVudeStrip::drawerIdAt(QPointF position) const {
    const auto hit = hitAt(position);
    if (!hit || hit->control != Control::drawer) return std::nullopt;
    const auto& drawers = services_.pocket.drawers();
    if (hit->index >= drawers.size()) return std::nullopt;
    return drawers[hit->index].id;
}

QString ZiboVudeStrip::drawerTitle(const QString& id) const {
    for (const auto& drawer : services_.pocket.drawers())
        if (drawer.id == id) return drawer.title();
    return core::localized("Çekmece");
}

void ZiboVudeStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The face's frames repaint only the still body under it, which is the same each time.
    const QRect face = face_->geometry();
    if (face.contains(event->rect())) {
        if (const QPixmap* still = stillUnderFace(painter.device()->devicePixelRatioF())) {
            painter.drawPixmap(face.topLeft(), *still);
            return;
        }
    }
    paintStrip(painter, event->rect());
}

void ZiboVudeStrip::paintStrip(QPainter& painter, const QRect& due) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale(), scale());
    // Other controls (symbols, titles, application icons) are drawn only where they are due.
    const QRectF dueArea = QTransform::fromScale(scale(), scale()).inverted().mapRect(QRectF(due));
    const QPalette palette = ui::fusionPalette(services_.appearance.scheme());
    const QColor primary = palette.color(QPalette::WindowText);
    const Ink ink{primary, ui::colors::withOpacity(primary, 0.55), ZiboVudeAppearance::accent(), vertical()};

    const auto* panel = qobject_cast<const VudePanel*>(window());
    if (panel && panel->opaque()) {
        // The cut gives the body its outline in whole pixels, some of which the body's smooth edge would cover only in
        // part and leave showing black: all that the cut keeps is body.
        painter.fillRect(QRectF(QPointF(), geometry_.unscaled), palette.color(QPalette::Window));
    } else {
        QPainterPath body;
        body.addRoundedRect(geometry_.body, stripLayout::bodyRadius, stripLayout::bodyRadius);
        painter.fillPath(body, palette.color(QPalette::Window));
    }

    for (const auto& slot : geometry_.controls) {
        const double scroll = sectionScroll(slot.control);
        const QRectF rect = slot.rect.translated(ink.vertical ? 0 : -scroll, ink.vertical ? -scroll : 0);
        if (rect.intersects(dueArea)) paintControl(painter, slot, rect, ink);
    }
    paintFocusedPart(painter, palette);
}

const QPixmap* ZiboVudeStrip::stillUnderFace(qreal ratio) {
    const QRect face = face_->geometry();
    // Between whole pixels the picture would not fall on the pixels the strip draws; a ring comes and goes by itself.
    if (ratio != std::floor(ratio) || (hasFocus() && focusedPart_ >= 0)) return nullptr;
    // The grip and divider change only with the scheme and layout; the others (a badge, a selection) by themselves.
    for (const auto& slot : geometry_.controls) {
        const bool still =
            slot.control == Control::face || slot.control == Control::grip || slot.control == Control::divider;
        if (!still && controlRect(slot.control, slot.index).intersects(face)) return nullptr;
    }
    if (stillUnderFace_.isNull() || stillUnderFace_.devicePixelRatio() != ratio ||
        stillUnderFace_.deviceIndependentSize() != QSizeF(face.size())) {
        QPixmap picture(face.size() * int(ratio));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.translate(-face.topLeft());
        paintStrip(painter, face);
        stillUnderFace_ = picture;
    }
    return &stillUnderFace_;
}

void ZiboVudeStrip::paintControl(QPainter& painter, const stripLayout::Slot& slot, const QRectF& rect,
                                 const Ink& ink) const {
    switch (slot.control) {
        case Control::grip:
            drawGrip(painter, rect, ink.primary);
            break;
        case Control::face:
            break;
        case Control::divider:
            painter.fillRect(rect, ui::colors::withOpacity(ink.primary, 0.12));
            break;
        case Control::drawer:
        case Control::addDrawer:
            paintDrawerControl(painter, slot, rect, ink);
            break;
        case Control::application:
            paintApplication(painter, slot.index, rect, ink);
            break;
        case Control::widgets:
            if (destination_ == ZiboVudeDestination::day()) fillSelection(painter, rect, ink.accent, 0.13);
            drawCentredSymbol(painter, QStringLiteral("square.grid.2x2"), rect, ink.primary);
            break;
        case Control::meet:
            drawCentredSymbol(painter, QStringLiteral("waveform"), rect, ink.primary);
            break;
        case Control::notifications:
            drawCentredSymbol(painter, QStringLiteral("bell"), rect, ink.primary);
            if (services_.model.notificationCount() >= 1) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(ink.accent);
                painter.drawEllipse(QRectF(rect.right() - 6, rect.top(), 6, 6));
            }
            break;
        case Control::temperature:
            if (const auto now = services_.weather.now()) {
                painter.setFont(titleFont());
                painter.setPen(ink.secondary);
                painter.drawText(rect, Qt::AlignCenter, temperatureText(now->temperature));
            }
            break;
        case Control::settings:
            drawCentredSymbol(painter, QStringLiteral("gearshape"), rect, ink.primary);
            break;
    }
}

void ZiboVudeStrip::paintDrawerControl(QPainter& painter, const stripLayout::Slot& slot, const QRectF& rect,
                                       const Ink& ink) const {
    const auto& drawers = services_.pocket.drawers();
    painter.save();
    painter.setClipRect(geometry_.drawerSection);
    if (slot.control == Control::drawer && slot.index < drawers.size()) {
        const auto& drawer = drawers[slot.index];
        if (destination_ == ZiboVudeDestination::drawer(drawer.id)) fillSelection(painter, rect, ink.accent, 0.12);
        drawSymbolAndTitle(painter, QStringLiteral("folder"), drawer.title(), rect, geometry_.drawerSection,
                           ink.vertical, ink.primary);
    } else {
        drawSymbolAndTitle(painter, QStringLiteral("folder.badge.plus"), core::localized("Çekmece"), rect,
                           geometry_.drawerSection, ink.vertical, ink.primary);
    }
    painter.restore();
}

void ZiboVudeStrip::paintApplication(QPainter& painter, int index, const QRectF& rect, const Ink& ink) const {
    const auto& applications = services_.applications.applications();
    if (index >= applications.size()) return;
    painter.save();
    painter.setClipRect(geometry_.applicationSection);
    const QIcon icon = services_.applications.icon(applications[index]);
    if (icon.isNull()) {
        drawCentredSymbol(painter, ZiboVudeApplications::kApplicationSymbol, rect, ink.primary);
    } else {
        icon.paint(&painter, rect.toAlignedRect());
    }
    painter.restore();
}

void ZiboVudeStrip::resizeEvent(QResizeEvent*) {
    relayout();
}

void ZiboVudeStrip::showEvent(QShowEvent*) {
    attachmentEdge_ = owner_.attachment();
}

void ZiboVudeStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = hitAt(event->position());
    if (pressed_ && pressed_->control == Control::grip) {
        gripDragging_ = true;
        owner_.beginDragging(event->globalPosition());
    }
}

void ZiboVudeStrip::mouseMoveEvent(QMouseEvent* event) {
    if (gripDragging_) owner_.drag(event->globalPosition());
}

void ZiboVudeStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (gripDragging_) {
        gripDragging_ = false;
        pressed_.reset();
        owner_.finishDragging();
        return;
    }
    const auto released = hitAt(event->position());
    if (pressed_ && released && pressed_->control == released->control && pressed_->index == released->index)
        click(*released);
    pressed_.reset();
}

void ZiboVudeStrip::click(const Hit& hit) {
    const auto& drawers = services_.pocket.drawers();
    const auto& applications = services_.applications.applications();
    switch (hit.control) {
        case Control::face:
            show(ZiboVudeDestination::surface(MokuIslandTab::ai));
            break;
        case Control::drawer:
            if (hit.index < drawers.size()) {
                const auto drawer = ZiboVudeDestination::drawer(drawers[hit.index].id);
                // Set directly, not through show(): the same button closes its popover.
                setDestination(destination_ == drawer ? std::nullopt : std::optional(drawer));
            }
            break;
        case Control::addDrawer:
            show(ZiboVudeDestination::surface(MokuIslandTab::pocket));
            break;
        case Control::application:
            if (hit.index < applications.size()) services_.applications.open(applications[hit.index]);
            break;
        case Control::widgets:
            setDestination(destination_ == ZiboVudeDestination::day() ? std::nullopt
                                                                      : std::optional(ZiboVudeDestination::day()));
            break;
        case Control::meet:
            show(ZiboVudeDestination::surface(MokuIslandTab::meet));
            break;
        case Control::notifications:
            show(ZiboVudeDestination::surface(MokuIslandTab::notifications));
            break;
        case Control::settings:
            show(ZiboVudeDestination::settings());
            break;
        case Control::grip:
        case Control::divider:
        case Control::temperature:
            break;
    }
}

void ZiboVudeStrip::wheelEvent(QWheelEvent* event) {
    const auto hit = hitAt(event->position());
    if (!hit) return;
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() / 4 : event->pixelDelta();
    const double step = -(delta.y() != 0 ? delta.y() : delta.x()) / scale();
    const bool isVertical = vertical();
    if (hit->control == Control::drawer) {
        const double visible = isVertical ? geometry_.drawerSection.height() : geometry_.drawerSection.width();
        drawerScroll_ = std::clamp(drawerScroll_ + step, 0.0, std::max(0.0, geometry_.drawerContentLength - visible));
    } else if (hit->control == Control::application) {
        const double visible =
            isVertical ? geometry_.applicationSection.height() : geometry_.applicationSection.width();
        applicationScroll_ =
            std::clamp(applicationScroll_ + step, 0.0, std::max(0.0, geometry_.applicationContentLength - visible));
    }
    update();
}

void ZiboVudeStrip::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu is the focused button's, opened at it rather than where the pointer rests, on its
    // first choice, so that a screen reader tells where the keys are in it.
    const bool keyboard = event->reason() != QContextMenuEvent::Mouse && focusedPart_ >= 0;
    const QList<Hit> all = buttons();
    const std::optional<Hit> hit = keyboard ? all.value(focusedPart_, Hit{Control::grip, 0}) : hitAt(event->pos());
    const QPoint at = keyboard ? mapToGlobal(partRect(focusedPart_).center()) : event->globalPos();
    const auto& applications = services_.applications.applications();
    const int application = hit && hit->control == Control::application ? hit->index : -1;
    if (application < 0) {
        services_.bus.post(vudeNotifications::statusMenu, at);
        return;
    }
    if (application >= applications.size()) return;
    const QString id = applications[application].id;
    QMenu menu;
    QAction* remove =
        menu.addAction(core::localized("Vude’den kaldır"), this, [this, id] { services_.applications.remove(id); });
    if (keyboard) connect(&menu, &QMenu::aboutToShow, &menu, [&menu, remove] { menu.setActiveAction(remove); });
    menu.exec(at);
}

QString ZiboVudeStrip::toolTipFor(const Hit& hit) const {
    switch (hit.control) {
        case Control::grip:
            return core::localized("Vude’yi taşımak için sürükle");
        case Control::face:
            return QStringLiteral("Zibo AI");
        case Control::application: {
            const auto& applications = services_.applications.applications();
            return hit.index < applications.size() ? applications[hit.index].name : QString();
        }
        case Control::widgets:
            return core::localized("Widget’lar");
        // Shown as they stand, not looked up.
        case Control::meet:
            return QStringLiteral("Zibo Meet");
        case Control::notifications:
            return QStringLiteral("Bildirimler");
        case Control::settings:
            return core::localized("Ayarlar");
        default:
            return {};
    }
}

bool ZiboVudeStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto hit = hitAt(help->pos());
        const QString tip = hit ? toolTipFor(*hit) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

void ZiboVudeStrip::dragEnterEvent(QDragEnterEvent* event) {
    if (offersDroppable(*event->mimeData())) event->acceptProposedAction();
}

void ZiboVudeStrip::dragMoveEvent(QDragMoveEvent* event) {
    const auto id = drawerIdAt(event->position());
    if (!id || !offersDroppable(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const auto target = ZiboVudeDestination::drawer(*id);
    const island::MokuIslandPreferences preferences(services_.preferences);
    if (preferences.isOn(QString::fromLatin1(island::MokuIslandPreferences::autoShelf)) && destination_ != target)
        setDestination(target);
}

void ZiboVudeStrip::dropEvent(QDropEvent* event) {
    const auto id = drawerIdAt(event->position());
    if (!id || !services_.pocket.acceptDrop(*event->mimeData(), *id)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

VudePopover* ZiboVudeStrip::popover() const {
    return popover_ && popover_->isVisible() ? popover_.data() : nullptr;
}

QWidget* ZiboVudeStrip::surfacePanel(MokuIslandTab tab, QWidget* view, QSize size) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("ZiboVudeSurfacePanel"));
    panel->setFixedSize(size);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(island::tabs::title(tab));
    title->setFont(ui::font(13, QFont::DemiBold));
    header->addWidget(title);
    header->addStretch();
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("ZiboVudePopoverClose"));
    close->setAutoRaise(true);
    close->setIcon(ui::symbolIcon(QStringLiteral("xmark")));
    close->setToolTip(core::localized("Kapat"));
    close->setAccessibleName(core::localized("Kapat"));
    // A raised tool button shows no focus of its own.
    ui::showAccentFocusRing(*close, 6);
    connect(close, &QToolButton::clicked, this, [this] { setDestination(std::nullopt); });
    header->addWidget(close);
    // The view comes first in the Tab order, so the popover opens on its first control; "Kapat" follows it.
    layout->addWidget(view, 1);
    layout->insertLayout(0, header);
    return panel;
}

QRect ZiboVudeStrip::onScreen(const QRectF& local) const {
    return {mapToGlobal(local.topLeft().toPoint()), local.size().toSize()};
}

void ZiboVudeStrip::updatePopover() {
    using Kind = ZiboVudeDestination::Kind;
    const auto& d = destination_;
    const bool hasPopover =
        d && (d->kind == Kind::drawer || d->kind == Kind::day ||
              (d->kind == Kind::surface && (d->tab == MokuIslandTab::meet || d->tab == MokuIslandTab::notifications)));
    if (!hasPopover) {
        shown_.reset();
        if (popover_) popover_->dismissQuietly();
        return;
    }
    if (shown_ == d && popover()) return;
    if (!popover_) {
        popover_ = new VudePopover(services_.pointer, services_.escape, services_.compositing, window());
        connect(popover_, &VudePopover::dismissed, this, [this] {
            shown_.reset();
            destination_.reset();
            update();
        });
        connect(popover_, &VudePopover::keyboardToStrip, this, &ZiboVudeStrip::takeKeyboard);
    }
    // The chosen scheme, unless the application already has it. A palette set on the popover resolves anew for
    // each new content it takes, and the style keeps its scroll bars' pictures under each of those palettes until
    // its cache is full: the widgets view, opened most often, is therefore kept rather than made at each opening.
    const auto appearance = services_.appearance.appearance();
    const QPalette chosen = appearance ? ui::fusionPalette(*appearance) : QPalette();
    const QPalette application = QApplication::palette();
    popover_->setPalette(appearance && chosen.resolve(application) != application ? chosen : QPalette());
    QWidget* content = nullptr;
    auto life = VudePopover::ContentLife::dropped;
    QRectF anchor;
    switch (d->kind) {
        case Kind::drawer: {
            content = services_.content.drawer(d->drawerID, drawerTitle(d->drawerID));
            const auto& drawers = services_.pocket.drawers();
            const auto found = std::find_if(drawers.begin(), drawers.end(),
                                            [&](const auto& drawer) { return drawer.id == d->drawerID; });
            anchor = found != drawers.end() ? controlRect(Control::drawer, int(found - drawers.begin()))
                                            : QRectF(geometry_.drawerSection.topLeft() * scale(),
                                                     geometry_.drawerSection.size() * scale());
            break;
        }
        case Kind::day:
            if (!widgets_) widgets_ = services_.content.widgets([this] { setDestination(std::nullopt); });
            content = widgets_;
            life = VudePopover::ContentLife::kept;
            anchor = controlRect(Control::widgets);
            break;
        default: {
            const bool meet = d->tab == MokuIslandTab::meet;
            anchor = controlRect(meet ? Control::meet : Control::notifications);
            // As wide as the screen allows (the meeting panel is wider than a small or scaled screen).
            const QSize room = VudePopover::room(onScreen(anchor), attachmentEdge_);
            content = surfacePanel(d->tab, meet ? services_.content.meet() : services_.content.notifications(),
                                   QSize(meet ? 680 : 460, 400).boundedTo(room));
            break;
        }
    }
    shown_ = d;
    popover_->present(content, onScreen(anchor), attachmentEdge_, life);
}

}  // namespace tavlo::vude::views
