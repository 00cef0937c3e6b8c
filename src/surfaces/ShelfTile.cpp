#include "surfaces/ShelfTile.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

#include "core/Localization.h"
#include "platform/Workspace.h"
#include "surfaces/HoverButton.h"
#include "surfaces/MokuIslandShape.h"
#include "surfaces/ShelfCommands.h"
#include "surfaces/SurfaceAppearance.h"
#include "surfaces/TileAction.h"
#include "ui/Colors.h"
#include "ui/Plates.h"
#include "ui/SoftShadow.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace actions = island::MokuShelfActions;

namespace {

constexpr QSize tileSize(94, 104);
constexpr double iconSide = 48, nameWidth = 78;

// The round remove button at the tile's top right: an ink cross on a faint ink disc.
class RemoveButton : public HoverButton {
public:
    explicit RemoveButton(SurfaceAppearance& appearance) : HoverButton(appearance) {
        setFixedSize(22, 22);
        setToolTip(core::localized("Raftan kaldır"));
        setAccessibleName(toolTip());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(4, 4, -4, -4);
        QPainterPath circle;
        circle.addEllipse(disc);
        painter.fillPath(circle, ui::colors::ink(dark(), 0.25));
        ui::drawSymbol(painter, QStringLiteral("xmark"), disc.adjusted(3.5, 3.5, -3.5, -3.5), ui::colors::ink(dark()));
    }
};

// The dark capsule the hovered tile's actions sit on.
class ActionBar : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ui::paintPlate(painter, QRectF(rect()), -1, ui::colors::shadow(0.75));
    }
};

QString shareLabel() {
    return core::localized("Göndermek için dosya yöneticisinde göster");
}

}  // namespace

ShelfTile::ShelfTile(SurfaceAppearance& appearance, ShelfCommands& commands, const island::MokuShelfItem& item,
                     QWidget* parent)
    : QWidget(parent),
      appearance_(appearance),
      commands_(commands),
      item_(item),
      image_(ShelfCommands::offersImageActions(item.url)) {
    setFixedSize(tileSize);
    setToolTip(item.url.toLocalFile());
    setAccessibleName(item.name());
    setAttribute(Qt::WA_Hover);

    auto* remove = new RemoveButton(appearance_);
    remove->setParent(this);
    remove->move(width() - remove->width(), 0);
    connect(remove, &QAbstractButton::clicked, this, [this] { commands_.remove(item_); });
    removeButton_ = remove;

    auto* bar = new ActionBar;
    bar->setParent(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    const auto add = [&](const QString& symbol, const QString& help, std::function<void()> run) {
        auto* action = new TileAction(appearance_, symbol, help);
        connect(action, &QAbstractButton::clicked, this, std::move(run));
        row->addWidget(action);
    };
    add(QStringLiteral("airplayaudio"), shareLabel(), [this] { commands_.share(item_); });
    add(QStringLiteral("doc.zipper"), core::localized("Zip’le"), [this] { commands_.zip(item_); });
    if (image_)
        add(QStringLiteral("text.viewfinder"), core::localized("Görseldeki metni kopyala"),
            [this] { commands_.recognizeText(item_); });
    bar->adjustSize();
    bar->move((width() - bar->width()) / 2, height() - bar->height() - 4);
    actions_ = bar;
    setHover(false);
}

QList<MenuEntry> ShelfTile::entries() const {
    ShelfCommands& commands = commands_;
    const island::MokuShelfItem item = item_;
    QList<MenuEntry> list = {
        {core::localized("Aç"), [&commands, item] { commands.open(item); }},
        {core::localized("Dosya yöneticisinde göster"), [&commands, item] { commands.reveal(item); }},
        {shareLabel(), [&commands, item] { commands.share(item); }},
        {{}, {}},
        {core::localized("Zip’le"), [&commands, item] { commands.zip(item); }},
    };
    if (image_) {
        list << MenuEntry{core::localized("PNG’ye dönüştür"),
                          [&commands, item] { commands.convert(item, actions::ImageType::png); }}
             << MenuEntry{core::localized("JPEG’e dönüştür"),
                          [&commands, item] { commands.convert(item, actions::ImageType::jpeg); }}
             << MenuEntry{core::localized("Görseldeki metni kopyala"),
                          [&commands, item] { commands.recognizeText(item); }};
    }
    list << MenuEntry{{}, {}}
         << MenuEntry{core::localized("Çekmece’ye kaydet"), [&commands, item] { commands.saveToPocket(item); }}
         << MenuEntry{{}, {}}
         << MenuEntry{core::localized("Raftan kaldır"), [&commands, item] { commands.remove(item); }};
    return list;
}

QStringList ShelfTile::menuEntries() const {
    QStringList texts;
    for (const MenuEntry& entry : entries()) texts << entry.text;
    return texts;
}

QStringList ShelfTile::hoverActions() const {
    QStringList helps;
    for (const TileAction* action : actions_->findChildren<TileAction*>()) helps << action->toolTip();
    return helps;
}

void ShelfTile::setHover(bool hover) {
    hover_ = hover;
    removeButton_->setVisible(hover);
    actions_->setVisible(hover);
    update();
}

void ShelfTile::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHover(true);
}

void ShelfTile::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHover(false);
}

void ShelfTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = appearance_.dark();
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 14, 14);
    painter.fillPath(tile, ui::colors::ink(dark, hover_ ? 0.12 : 0.06));

    const QRectF icon((width() - iconSide) / 2, 8, iconSide, iconSide);
    const qreal ratio = devicePixelRatioF();
    QImage picture = commands_.workspace().fileIcon(item_.url.toLocalFile()).pixmap(QSize(48, 48), ratio).toImage();
    if (!picture.isNull()) {
        picture.setDevicePixelRatio(ratio);
        QImage shadow = picture;
        QPainter tint(&shadow);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shadow.rect(), ui::colors::shadow(0.35));
        tint.end();
        ui::paintSoftShadow(painter, shadow, icon.topLeft() + QPointF(0, 2), 4);
        painter.drawImage(icon, picture);
    }
    painter.setFont(ui::font(10.5, QFont::Medium));
    painter.setPen(ui::colors::ink(dark));
    const QRectF name((width() - nameWidth) / 2, icon.bottom() + 6, nameWidth, height() - 8 - icon.bottom() - 6);
    const QFontMetricsF metrics(painter.font());
    // At most two lines: the second is cut at its end when the name is longer.
    const QString text = metrics.elidedText(item_.name(), Qt::ElideRight, nameWidth * 2 - metrics.averageCharWidth());
    painter.drawText(name, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, text);
}

void ShelfTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void ShelfTile::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return;
    if ((event->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
    pressedAt_.reset();
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData(item_));
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

QMimeData* ShelfTile::dragData(const island::MokuShelfItem& item) {
    auto* data = new QMimeData;
    data->setUrls({item.url});
    return data;
}

void ShelfTile::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) commands_.open(item_);
}

void ShelfTile::contextMenuEvent(QContextMenuEvent* event) {
    execMenu(entries(), this, event->globalPos());
}

}  // namespace tavlo::surfaces
