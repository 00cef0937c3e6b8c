#include "surfaces/MokuIslandShelfView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "island/MokuShelf.h"
#include "surfaces/PillButton.h"
#include "surfaces/ShelfCommands.h"
#include "surfaces/ShelfTile.h"
#include "surfaces/SurfaceAppearance.h"
#include "surfaces/SurfaceText.h"
#include "ui/Colors.h"
#include "ui/Labels.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"

namespace tavlo::surfaces {

MokuIslandShelfView::MokuIslandShelfView(SurfaceAppearance& appearance, ShelfCommands& commands, QWidget* parent)
    : QWidget(parent), appearance_(appearance), commands_(commands) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&commands_.shelf(), &island::MokuShelf::itemsChanged, this, [this] { rebuild(); });
    connect(&appearance_, &SurfaceAppearance::changed, this, [this] { rebuild(); });
    rebuild();
}

void MokuIslandShelfView::rebuild() {
    // A tile's own button may be what changed the shelf.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    body_ = commands_.shelf().items().isEmpty() ? makeEmptyHint() : makeFiles();
    layout()->addWidget(body_);
    update();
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
    const QList<island::MokuShelfItem>& items = commands_.shelf().items();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("shelfFiles"));
    QVBoxLayout* rows = column(body, 8);

    auto* strip = new QWidget;
    auto* tiles = new QHBoxLayout(strip);
    tiles->setContentsMargins(0, 2, 0, 2);
    tiles->setSpacing(10);
    for (const island::MokuShelfItem& item : items) tiles->addWidget(new ShelfTile(appearance_, commands_, item));
    tiles->addStretch(1);
    QScrollArea* scroll = quietScrollArea(strip);
    scroll->setFixedHeight(104 + 4);
    rows->addWidget(scroll);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    QLabel* count = ui::textLabel(core::localized("%1 öğe · dışarı sürükleyerek bırak").arg(items.size()), 11,
                                  QFont::Normal, ui::colors::secondary(dark));
    count->setObjectName(QStringLiteral("shelfCount"));
    bar->addWidget(count);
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
