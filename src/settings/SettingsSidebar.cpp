#include "settings/SettingsSidebar.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <mutex>

#include "core/Localization.h"
#include "settings/AccountAvatar.h"
#include "settings/PageFrame.h"
#include "settings/SettingsView.h"
#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/ScrollIntoView.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/KitAccessibility.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {
namespace {

using ui::kit::withOpacity;
using ui::kit::SettingsTheme::contrast;

// The search field's capsule, drawn behind its children.
// Ringed in the accent while its field has the keyboard: the field itself draws no frame.
class SearchCapsule : public QWidget {
public:
    using QWidget::QWidget;
    void setField(QWidget* field) {
        field_ = field;
        field->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ui::capsule(rect()), ui::kit::SettingsTheme::stroke());
        if (field_ && field_->hasFocus()) ui::paintFocusRing(painter, rect(), -1, ui::kit::ZiboUI::accentText());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget* field_ = nullptr;
};

// The search field's clear button: the symbol alone, in the secondary colour.
class ClearButton : public QAbstractButton {
public:
    explicit ClearButton(QWidget* parent) : QAbstractButton(parent) {
        const int side = int(ui::symbolSide(11.5));
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        ui::drawSymbol(painter, QStringLiteral("xmark.circle.fill"), rect(), ui::kit::SettingsTheme::secondary());
    }
};

// A symbol in a fixed square, painted in a colour read at paint time.
class SymbolMark : public QWidget {
public:
    SymbolMark(QString symbol, double side, QWidget* parent) : QWidget(parent), symbol_(std::move(symbol)) {
        setFixedSize(int(side), int(side));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        ui::drawSymbol(painter, symbol_, rect(), ui::kit::SettingsTheme::secondary());
    }

private:
    QString symbol_;
};

// Page rows and the account button tell assistive technology which is selected, and are pressed as buttons are.
class SidebarButtonAccessible : public ui::kit::ButtonAccessible {
public:
    SidebarButtonAccessible(QAbstractButton* button, std::function<bool()> selected)
        : ButtonAccessible(button), selected_(std::move(selected)) {}
    QAccessible::State state() const override {
        QAccessible::State state = ButtonAccessible::state();
        state.selectable = true;
        state.selected = selected_();
        return state;
    }
    // The vude's row's dot says "Açık" to the pointer; heard after the row's name it would say the page is open.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description) return widget()->accessibleDescription();
        return ButtonAccessible::text(kind);
    }

private:
    std::function<bool()> selected_;
};

QAccessibleInterface* sidebarInterface(const QString&, QObject* object) {
    if (auto* row = qobject_cast<PageRow*>(object))
        return new SidebarButtonAccessible(row, [row] { return row->highlighted(); });
    if (auto* account = qobject_cast<AccountButton*>(object))
        return new SidebarButtonAccessible(account, [account] { return account->accessiblySelected(); });
    return nullptr;
}

void installSidebarAccessibility() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(sidebarInterface); });
}

}  // namespace

AccountButton::AccountButton(SettingsView& view, QWidget* parent) : QAbstractButton(parent), view_(view) {
    setObjectName(QStringLiteral("accountButton"));
    setAccessibleName(core::localized("Hesabım"));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] { view_.select(SettingsPage::account); });
}

QString AccountButton::firstLine() const {
    const SettingsAccount& account = view_.services().account;
    if (!account.signedIn()) return core::localized("Giriş yap");
    return account.name().isEmpty() ? core::localized("Zibo hesabın") : account.name();
}

QString AccountButton::secondLine() const {
    const SettingsAccount& account = view_.services().account;
    return account.signedIn() ? account.freeUsageLabel() : core::localized("Zibo AI ve eşitleme için");
}

QString AccountButton::initial() const {
    const SettingsAccount& account = view_.services().account;
    if (!account.signedIn() || account.name().isEmpty()) return {};
    return accountInitial(account.name());
}

bool AccountButton::accessiblySelected() const {
    return view_.selection() == SettingsPage::account;
}

bool AccountButton::highlighted() const {
    return view_.selection() == SettingsPage::account && view_.search().isEmpty();
}

void AccountButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ui::continuousRoundedRect(rect(), 12), withOpacity(contrast(), highlighted() ? 0.10 : 0.04));
    const QRectF avatar(7, (height() - 36) / 2.0, 36, 36);
    paintAccountAvatar(painter, avatar, initial(), view_.services().desktop.brandIcon, 15, 5);
    const QRectF texts(avatar.right() + 10, 7, width() - avatar.right() - 17, height() - 14);
    painter.setFont(ui::font(13, QFont::DemiBold));
    painter.setPen(ui::kit::SettingsTheme::text());
    const QFontMetrics first(painter.font());
    painter.drawText(QRectF(texts.left(), texts.top(), texts.width(), texts.height() / 2), Qt::AlignBottom,
                     first.elidedText(firstLine(), Qt::ElideRight, int(texts.width())));
    painter.setFont(ui::font(10.5));
    painter.setPen(ui::kit::SettingsTheme::secondary());
    const QFontMetrics second(painter.font());
    painter.drawText(QRectF(texts.left(), texts.center().y() + 1, texts.width(), texts.height() / 2), Qt::AlignTop,
                     second.elidedText(secondLine(), Qt::ElideRight, int(texts.width())));
    if (hasFocus()) ui::paintFocusRing(painter, rect(), 12, ui::kit::ZiboUI::accentText());
}

PageRow::PageRow(SettingsView& view, SettingsPage page, QWidget* parent)
    : QAbstractButton(parent), view_(view), page_(page) {
    setObjectName(page::rawValue(page));
    setAccessibleName(page::title(page));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(30);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(7, 0, 7, 0);
    line->setSpacing(9);
    auto* tile = new ui::kit::SettingsIconTile(page::tileSymbol(page), 22, this);
    line->addWidget(tile);
    line->addStretch(1);
    if (page == SettingsPage::island) setToolTip(core::localized("Açık"));
    connect(this, &QAbstractButton::clicked, this, [this] { view_.select(page_); });
}

QRectF PageRow::titleRect() const {
    // The title takes the row up to its trailing inset; only the vude's row keeps room for its dot.
    const double leading = 7 + 22 + 9;
    const double trailing = 7 + (page_ == SettingsPage::island ? 6 + 6 : 0);
    return {leading, 0, width() - leading - trailing, double(height())};
}

QFont PageRow::titleFont() const {
    const QFont::Weight weight = highlighted() ? QFont::DemiBold : QFont::Normal;
    const QString title = page::title(page_);
    double points = 13;
    while (points > 11 && QFontMetricsF(ui::font(points, weight)).horizontalAdvance(title) > titleRect().width())
        points -= 0.5;
    return ui::font(points, weight);
}

bool PageRow::highlighted() const {
    return view_.selection() == page_ && view_.search().isEmpty();
}

void PageRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = highlighted();
    if (selected) painter.fillPath(ui::continuousRoundedRect(rect(), 9), withOpacity(contrast(), 0.10));
    painter.setFont(titleFont());
    painter.setPen(withOpacity(contrast(), selected ? 1.0 : 0.72));
    const QRectF title = titleRect();
    painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(page::title(page_), Qt::ElideRight, int(title.width())));
    // The vude's row says that the vude is on.
    if (page_ == SettingsPage::island) {
        painter.setPen(Qt::NoPen);
        // The lime itself would vanish on the light sidebar.
        painter.setBrush(ui::kit::ZiboUI::accentText());
        painter.drawEllipse(QRectF(width() - 7 - 6, (height() - 6) / 2.0, 6, 6));
    }
    if (hasFocus()) ui::paintFocusRing(painter, rect(), 9, ui::kit::ZiboUI::accentText());
}

SettingsSidebar::SettingsSidebar(SettingsView& view) : QWidget(&view), view_(view) {
    installSidebarAccessibility();
    setObjectName(QStringLiteral("sidebar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 40, 12, 14);
    column->setSpacing(12);
    account_ = new AccountButton(view, this);
    account_->setFixedHeight(50);
    column->addWidget(account_);
    column->addWidget(searchBox());

    auto* groups = new QWidget;
    auto* groupColumn = new QVBoxLayout(groups);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    groupColumn->setSpacing(16);
    // "Görünüm" stands as written in every language.
    groupColumn->addWidget(navigationGroup(QStringLiteral("Görünüm"), {SettingsPage::island}));
    groupColumn->addWidget(
        navigationGroup(core::localized("Özellikler"), {SettingsPage::chat, SettingsPage::meeting, SettingsPage::pocket,
                                                        SettingsPage::widgets, SettingsPage::notifications}));
    groupColumn->addWidget(
        navigationGroup(core::localized("Bilgisayar"), {SettingsPage::privacy, SettingsPage::general}));
    groupColumn->addStretch(1);
    groups_ = scrollingFrame(groups);
    column->addWidget(groups_, 1);
    column->addWidget(versionFooter());
}

QWidget* SettingsSidebar::searchBox() {
    auto* box = new SearchCapsule(this);
    box->setFixedHeight(28);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(10, 0, 10, 0);
    line->setSpacing(6);
    line->addWidget(new SymbolMark(QStringLiteral("magnifyingglass"), ui::symbolSide(11.5), box));
    search_ = new QLineEdit(box);
    search_->setObjectName(QStringLiteral("settingsSearch"));
    search_->setFrame(false);
    search_->setPlaceholderText(core::localized("Ara"));
    search_->setAccessibleName(core::localized("Ayarlarda ara"));
    search_->setFont(ui::font(12.5));
    QPalette clear = search_->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    search_->setPalette(clear);
    box->setField(search_);
    line->addWidget(search_, 1);
    clear_ = new ClearButton(box);
    clear_->setObjectName(QStringLiteral("clearSearch"));
    clear_->setAccessibleName(core::localized("Aramayı temizle"));
    clear_->setVisible(false);
    line->addWidget(clear_);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { view_.setSearch(text); });
    connect(clear_, &QAbstractButton::clicked, this, [this] { view_.setSearch(QString()); });
    connect(&view_, &SettingsView::searchChanged, this, [this] {
        if (search_->text() != view_.search()) search_->setText(view_.search());
        clear_->setVisible(!view_.search().isEmpty());
    });
    return box;
}

QWidget* SettingsSidebar::navigationGroup(const QString& title, const QList<SettingsPage>& pages) {
    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* caption = ui::kit::captionLabel(title, 10.5, 0.5, ui::ColourRole::secondaryText, group);
    caption->setContentsMargins(9, 0, 0, 3);
    column->addWidget(caption);
    for (const SettingsPage page : pages) {
        auto* row = new PageRow(view_, page, group);
        rows_.insert(page, row);
        row->installEventFilter(this);
        column->addWidget(row);
    }
    return group;
}

QWidget* SettingsSidebar::versionFooter() {
    auto* footer = new QWidget(this);
    auto* line = new QHBoxLayout(footer);
    line->setContentsMargins(8, 0, 8, 0);
    line->setSpacing(7);
    const QPixmap& character = view_.services().desktop.character;
    if (!character.isNull()) {
        auto* face = new QLabel(footer);
        face->setPixmap(
            character.scaled(QSize(18, 18) * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        face->setFixedSize(18, 18);
        face->setScaledContents(true);
        line->addWidget(face);
    }
    line->addWidget(new ui::kit::KitLabel(QStringLiteral("Zibo Vude"), ui::font(11, QFont::DemiBold),
                                          ui::ColourRole::accentText, footer));
    auto* version =
        new ui::kit::KitLabel(view_.services().desktop.version, ui::font(10.5), ui::ColourRole::secondaryText, footer);
    version->setObjectName(QStringLiteral("version"));
    line->addWidget(version);
    line->addStretch(1);
    return footer;
}

void SettingsSidebar::showSelection() {
    account_->update();
    for (PageRow* row : std::as_const(rows_)) {
        row->update();
    }
    bringChosenIntoView();
}

void SettingsSidebar::bringChosenIntoView() {
    const PageRow* chosen = rows_.value(view_.selection());
    if (chosen && chosen->highlighted()) bringIntoView(*chosen);
}

void SettingsSidebar::bringIntoView(const PageRow& row) {
    QWidget* group = row.parentWidget();
    QRect shown = row.geometry();
    // A group's first row brings its title along, so the title is never left cut at the edge above it.
    if (group->layout()->indexOf(&row) == 1) shown = shown.united(group->layout()->itemAt(0)->geometry());
    ui::scrollIntoView(*groups_, QRect(group->mapTo(groups_->widget(), shown.topLeft()), shown.size()));
}

void SettingsSidebar::showAccount() {
    account_->update();
}

void SettingsSidebar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window may open on a page whose row lies below a short window's fold.
    bringChosenIntoView();
}

bool SettingsSidebar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) bringIntoView(*static_cast<PageRow*>(watched));
    return QWidget::eventFilter(watched, event);
}

void SettingsSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ui::kit::SettingsTheme::sidebar());
}

}  // namespace tavlo::settings
