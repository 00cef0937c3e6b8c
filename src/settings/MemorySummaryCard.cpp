#include "settings/MemorySummaryCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "server/MokuMemories.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {
namespace {

// A symbol in accent text on a faint accent tile of `radius`.
class AccentTile : public QWidget {
public:
    AccentTile(const QString& symbol, int side, double glyph, double radius, QWidget* parent)
        : QWidget(parent), symbol_(symbol), glyph_(glyph), radius_(radius) {
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ui::continuousRoundedRect(rect(), radius_),
                         ui::kit::withOpacity(ui::kit::ZiboUI::accent(), 0.1));
        const QRectF box(rect().center().x() - glyph_ / 2 + 0.5, rect().center().y() - glyph_ / 2 + 0.5, glyph_,
                         glyph_);
        ui::drawSymbol(painter, symbol_, box, ui::kit::ZiboUI::accentText());
    }

private:
    QString symbol_;
    double glyph_;
    double radius_;
};

}  // namespace

QString MemorySummaryCard::detail(bool signedIn, bool busy, bool loaded, qsizetype count) {
    if (!signedIn)
        return core::localized("Giriş yaptığında Zibo’nun senin için hatırladıklarını burada yönetebilirsin.");
    if (busy && !loaded) return core::localized("Hafızan hazırlanıyor…");
    if (loaded && count > 0) return core::localized("%1 aktif bilgi · Gör, düzelt, sabitle veya unuttur.").arg(count);
    if (loaded)
        return core::localized("Henüz kalıcı bir bilgi yok. Zibo’ya neyi hatırlamasını istediğini söyleyebilirsin.");
    return core::localized("Hatırladıklarını gör, düzelt, sabitle veya unuttur.");
}

MemorySummaryCard::MemorySummaryCard(server::MokuMemories& store, bool signedIn, std::function<void()> open,
                                     QWidget* parent)
    : QAbstractButton(parent), store_(store), signedIn_(signedIn) {
    setObjectName(QStringLiteral("memorySummary"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(core::localized("Zibo’nun Hafızası"));
    setAccessibleDescription(core::localized("Zibo’nun hafıza yönetimini uygulamanın içinde açar."));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    row->addWidget(new AccentTile(QStringLiteral("brain.head.profile"), 34, 20, 9, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new ui::kit::KitLabel(core::localized("Zibo’nun Hafızası"), ui::font(13, QFont::DemiBold),
                                        ui::ColourRole::text, this);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    detail_ = ui::kit::wrappingLabel(QString(), ui::font(11), ui::ColourRole::secondaryText, this);
    detail_->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    row->addSpacing(12);
    auto* progress = new QProgressBar(this);
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(24, 6);
    progress_ = progress;
    row->addWidget(progress_, 0, Qt::AlignVCenter);
    auto* chevron = new AccentTile(QStringLiteral("chevron.right"), 12, 10, 0, this);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    setMinimumHeight(68);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    connect(this, &QAbstractButton::clicked, this, [open = std::move(open)] { open(); });
    connect(&store_, &server::MokuMemories::changed, this, &MemorySummaryCard::follow);
    follow();
}

QSize MemorySummaryCard::sizeHint() const {
    return layout()->sizeHint().expandedTo(QSize(0, 68));
}

void MemorySummaryCard::follow() {
    detail_->setText(detail(signedIn_, store_.busy(), store_.loaded(), store_.memories().size()));
    progress_->setVisible(store_.busy() && !store_.loaded());
}

void MemorySummaryCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ui::paintPlate(painter, rect(), ui::kit::SettingsCard::radius, ui::kit::SettingsTheme::card(),
                   ui::kit::SettingsTheme::stroke(), 1);
}

}  // namespace tavlo::settings
