#include "settings/NotificationSettingsGroup.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QVBoxLayout>
#include <mutex>

#include "core/Localization.h"

#include "ui/AccessibleStateChange.h"
#include "ui/FocusRing.h"
#include "ui/SymbolTable.h"
#include "ui/TabOrder.h"
#include "ui/kit/KitAccessibility.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {
namespace {

// The chevron, pointing right while folded and down while open.
class Chevron : public QWidget {
public:
    explicit Chevron(const bool& open) : open_(open) {
        setFixedSize(12, 12);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.translate(width() / 2.0, height() / 2.0);
        if (open_) painter.rotate(90);
        ui::drawSymbol(painter, QStringLiteral("chevron.right"), QRectF(-6, -6, 12, 12),
                       ui::kit::SettingsTheme::tertiary());
    }

private:
    const bool& open_;
};

class GroupHeader : public QAbstractButton {
public:
    GroupHeader(const QString& title, const QString& symbol, const QString& detail, const bool& open) : open_(open) {
        auto* card = new ui::kit::SettingsCard(this);
        auto* row = new ui::kit::SettingsRow(symbol, title, detail, new Chevron(open), card);
        card->addWidget(row);
        card->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(card);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        // Its card is drawn over it, so the ring goes over the card.
        ui::showFocusRing(*this, ui::kit::SettingsCard::radius, [] { return ui::kit::ZiboUI::accentText(); });
    }

    bool open() const { return open_; }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    const bool& open_;
};

// A screen reader hears whether the group is open, and presses the header to open or close it.
class HeaderAccessible : public ui::kit::ButtonAccessible {
public:
    explicit HeaderAccessible(GroupHeader* header) : ButtonAccessible(header) {}
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Value) return ButtonAccessible::text(kind);
        return header()->open() ? core::localized("Açık") : core::localized("Kapalı");
    }
    QAccessible::State state() const override {
        QAccessible::State state = ButtonAccessible::state();
        state.expandable = true;
        state.expanded = header()->open();
        state.collapsed = !header()->open();
        return state;
    }

private:
    GroupHeader* header() const { return static_cast<GroupHeader*>(widget()); }
};

QAccessibleInterface* headerInterface(const QString&, QObject* object) {
    if (auto* header = dynamic_cast<GroupHeader*>(object)) return new HeaderAccessible(header);
    return nullptr;
}

}  // namespace

NotificationSettingsGroup::NotificationSettingsGroup(const QString& title, const QString& symbol, const QString& detail,
                                                     Content content, bool expanded, QWidget* parent)
    : QWidget(parent), build_(std::move(content)) {
    static std::once_flag accessible;
    std::call_once(accessible, [] { QAccessible::installFactory(headerInterface); });
    setObjectName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    header_ = new GroupHeader(title, symbol, detail, expanded_);
    column->addWidget(header_);
    connect(header_, &QAbstractButton::clicked, this, [this] { setExpanded(!expanded_); });
    setExpanded(expanded);
}

void NotificationSettingsGroup::setExpanded(bool expanded) {
    const bool changed = expanded_ != expanded;
    expanded_ = expanded;
    if (expanded && !content_) {
        content_ = new QWidget(this);
        auto* inner = new QVBoxLayout(content_);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(12);
        for (QWidget* card : build_())
            if (card) inner->addWidget(card);
        static_cast<QVBoxLayout*>(layout())->addWidget(content_);
        // Built on the first opening, the content would come last in the window's Tab order, after every other
        // group's header: Tab goes from the header into its own content instead.
        ui::chainTabOrder(header_, *content_);
    }
    if (content_) content_->setVisible(expanded);
    header_->update();
    if (!changed) return;
    QAccessible::State told;
    told.expanded = true;
    told.collapsed = true;
    ui::tellStatesChanged(*header_, told);
}

}  // namespace tavlo::settings
