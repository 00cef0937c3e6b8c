#include "settings/SettingsSearchResults.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "settings/PageFrame.h"
#include "settings/SettingsView.h"
#include "settings/kit/KitLabel.h"
#include "settings/kit/SettingsCard.h"
#include "settings/kit/SettingsDivider.h"
#include "settings/kit/SettingsRow.h"
#include "settings/kit/SettingsTheme.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::settings {
namespace {

// A whole row that takes the click, its label a settings row.
class ResultEntry : public QAbstractButton {
public:
    ResultEntry(SettingsPage page, QWidget* parent) : QAbstractButton(parent) {
        setObjectName(page::rawValue(page));
        setAccessibleName(page::title(page));
        auto* chevron = new QWidget;
        chevron->setFixedSize(12, 12);
        chevron->setObjectName(QStringLiteral("chevron"));
        chevron->installEventFilter(this);
        row_ = new kit::SettingsRow(page::tileSymbol(page), page::title(page), page::subtitle(page), chevron, this);
        for (QWidget* child : row_->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
        row_->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(row_);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* chevron = static_cast<QWidget*>(watched);
            QPainter painter(chevron);
            ui::drawSymbol(painter, QStringLiteral("chevron.right"), chevron->rect(), kit::SettingsTheme::tertiary());
            return true;
        }
        return QAbstractButton::eventFilter(watched, event);
    }

private:
    kit::SettingsRow* row_;
};

}  // namespace

QWidget* buildSearchResults(SettingsView& view, const QList<SettingsPage>& pages) {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("searchResults"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (pages.isEmpty()) {
        auto* none = kit::wrappingLabel(
            core::localized("Bu aramayla eşleşen ayar yok. Ses, kısayol veya hesap gibi bir sözcük dene."),
            ui::font(12), kit::TextTone::secondary, holder);
        none->setObjectName(QStringLiteral("noResults"));
        none->setContentsMargins(0, 16, 0, 16);
        column->addWidget(none);
    } else {
        auto* card = new kit::SettingsCard(holder);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0) card->addWidget(new kit::SettingsDivider(48));
            auto* entry = new ResultEntry(pages.at(i), card);
            const SettingsPage page = pages.at(i);
            QObject::connect(entry, &QAbstractButton::clicked, &view, [&view, page] { view.select(page); });
            card->addWidget(entry);
        }
        column->addWidget(card);
    }
    column->addStretch(1);
    return scrollingFrame(holder);
}

}  // namespace tavlo::settings
