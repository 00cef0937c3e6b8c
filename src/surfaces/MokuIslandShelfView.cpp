#include "surfaces/MokuIslandShelfView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "island/MokuShelf.h"
#include "surfaces/PillButton.h"
#include "surfaces/ShelfCommands.h"
#include "surfaces/ShelfTiles.h"
#include "surfaces/SurfaceText.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/Labels.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"

namespace tavlo::surfaces {

MokuIslandShelfView::MokuIslandShelfView(ui::Appearance& appearance, ShelfCommands& commands, QWidget* parent)
    : QWidget(parent),
      appearance_(appearance),
      commands_(commands),
      tiles_(new ShelfTileModel(this)),
      layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(&commands_.shelf(), &island::MokuShelf::itemsChanged, this, [this] { showItems(); });
    ui::rebuildOnSchemeChange(*this, appearance_, [this] { rebuild(); });
    tiles_->setRows(commands_.shelf().items());
    rebuild();
}

void MokuIslandShelfView::showItems() {
    tiles_->setRows(commands_.shelf().items());
    if (showsEmptyHint_ != commands_.shelf().items().isEmpty()) return rebuild();
    if (count_) count_->setText(countText());
}

void MokuIslandShelfView::rebuild() {
    // A tile's own button may be what emptied the shelf.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    showsEmptyHint_ = commands_.shelf().items().isEmpty();
    count_ = nullptr;
    body_ = showsEmptyHint_ ? makeEmptyHint() : makeFiles();
    layout_->addWidget(body_);
    update();
}

QString MokuIslandShelfView::countText() const {
    return core::localized("%1 öğe · dışarı sürükleyerek bırak").arg(commands_.shelf().items().size());
}

QWidget* MokuIslandShelfView::makeEmptyHint() {
    const bool dark = appearance_.dark();
    auto* hint = new QWidget;
    hint->setObjectName(QStringLiteral("emptyShelf"));
    auto* stack = new QVBoxLayout(hint);
    stack->setSpacing(8);
    stack->addStretch(1);
    stack->addWidget(new ui::SymbolView(QStringLiteral("tray.and.arrow.down.fill"), ui::symbolSide(26),
                                        ui::colors::accentText(dark)),
                     0, Qt::AlignHCenter);
    stack->addWidget(
        ui::textLabel(core::localized("Dosyaları buraya bırak"), 13, QFont::DemiBold, ui::colors::ink(dark)), 0,
        Qt::AlignHCenter);
    stack->addWidget(ui::textLabel(core::localized("Raf, dosyaları başka bir yere sürükleyene kadar elinde tutar."),
                                   11.5, QFont::Normal, ui::colors::secondary(dark)),
                     0, Qt::AlignHCenter);
    stack->addStretch(1);
    return hint;
}

QWidget* MokuIslandShelfView::makeFiles() {
    const bool dark = appearance_.dark();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("shelfFiles"));
    QVBoxLayout* rows = column(body, 8);

    auto* tiles = new ShelfTileView(appearance_, commands_);
    tiles->setObjectName(QStringLiteral("shelfTiles"));
    tiles->setModel(tiles_);
    rows->addWidget(tiles);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    count_ = ui::textLabel(countText(), 11, QFont::Normal, ui::colors::secondary(dark));
    count_->setObjectName(QStringLiteral("shelfCount"));
    bar->addWidget(count_);
    bar->addStretch(1);
    const struct {
        const char* name;
        QString title;
        const char* symbol;
        void (ShelfCommands::*run)();
    } buttons[] = {
        {"shareAll", core::localized("Dosya yöneticisinde göster"), "airplayaudio", &ShelfCommands::shareAll},
        {"zipAll", core::localized("Zip’le"), "doc.zipper", &ShelfCommands::zipAll},
        {"saveAll", core::localized("Çekmece’ye kaydet"), "archivebox", &ShelfCommands::saveAllToPocket},
        {"clearShelf", core::localized("Temizle"), "xmark", &ShelfCommands::clear},
    };
    for (const auto& button : buttons) {
        auto* pill = new PillButton(appearance_, button.title, QString::fromLatin1(button.symbol));
        pill->setObjectName(QString::fromLatin1(button.name));
        connect(pill, &QAbstractButton::clicked, &commands_, button.run);
        bar->addWidget(pill);
    }
    rows->addLayout(bar);
    rows->addStretch(1);
    return body;
}

void MokuIslandShelfView::paintEvent(QPaintEvent*) {
    if (!commands_.shelf().items().isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr double line = 1.3;
    QPen dashes(ui::colors::withOpacity(ui::colors::accent(), 0.4), line, Qt::CustomDashLine, Qt::FlatCap,
                Qt::MiterJoin);
    // Qt counts dash lengths in line widths: 5 points on, 4 off.
    dashes.setDashPattern({5 / line, 4 / line});
    dashes.setMiterLimit(10);
    QPainterPath border;
    border.addRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), 16 - line / 2,
                          16 - line / 2);
    painter.strokePath(border, dashes);
}

}  // namespace tavlo::surfaces
