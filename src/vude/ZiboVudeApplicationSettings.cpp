#include "vude/ZiboVudeApplicationSettings.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "platform/Workspace.h"
#include "ui/SemanticColors.h"
#include "ui/SymbolTable.h"
#include "vude/ZiboVudeApplications.h"

namespace tavlo::vude {
namespace {

constexpr int kPadding = 14;
constexpr int kIconSize = 28;

// The desktop theme's icon, else a glyph that says the same.
QToolButton* rowButton(const QString& iconName, const QString& glyph, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    const QIcon icon = QIcon::fromTheme(iconName);
    if (icon.isNull())
        button->setText(glyph);
    else
        button->setIcon(icon);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

ZiboVudeApplicationSettings::ZiboVudeApplicationSettings(ZiboVudeApplications& applications, QWidget* parent)
    : QWidget(parent), applications_(applications) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* title = plainLabel(QStringLiteral("Vude uygulamaları"), this);
    title->setObjectName(QStringLiteral("sectionTitle"));
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    layout->addWidget(title);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("sectionContent"));
    content->setAutoFillBackground(true);
    content->setBackgroundRole(QPalette::Base);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    contentLayout->addLayout(rows_);

    auto* add =
        new QPushButton(QIcon::fromTheme(QStringLiteral("list-add")), core::localized("Uygulama ekle"), content);
    add->setObjectName(QStringLiteral("addApplication"));
    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    addRow->addWidget(add);
    addRow->addStretch();
    contentLayout->addLayout(addRow);
    connect(add, &QPushButton::clicked, this, [this] { applications_.chooseApplications(this); });

    error_ = plainLabel(QString(), content);
    error_->setObjectName(QStringLiteral("applicationsError"));
    error_->setWordWrap(true);
    error_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    ui::useSemanticColor(*error_, ui::SemanticColor::error);
    QFont caption = error_->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    error_->setFont(caption);
    contentLayout->addWidget(error_);
    layout->addWidget(content);

    auto* footer = plainLabel(
        QStringLiteral("Uygulamalar çekmecelerden bağımsızdır. Sıralama Vude’a yansır; kaldırmak uygulamayı silmez."),
        this);
    footer->setWordWrap(true);
    footer->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(footer);

    connect(&applications_, &ZiboVudeApplications::applicationsChanged, this,
            &ZiboVudeApplicationSettings::rebuildRows);
    connect(&applications_, &ZiboVudeApplications::errorChanged, this, &ZiboVudeApplicationSettings::showError);
    rebuildRows();
    showError();
}

void ZiboVudeApplicationSettings::rebuildRows() {
    // A row's own button may be what changed the list: its row goes once the click is over.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    const QList<ZiboVudeApplication>& list = applications_.applications();
    if (list.isEmpty()) {
        auto* empty = plainLabel(core::localized("Sık kullandığın uygulamaları Vude’a ekle."), this);
        empty->setObjectName(QStringLiteral("emptyApplications"));
        empty->setForegroundRole(QPalette::PlaceholderText);
        empty->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
        rows_->addWidget(empty);
        return;
    }
    for (qsizetype index = 0; index < list.size(); ++index) {
        const ZiboVudeApplication& application = list.at(index);
        const QString id = application.id;
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("applicationRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(kPadding, 10, kPadding, 10);
        layout->setSpacing(12);
        auto* icon = new QLabel(row);
        icon->setFixedSize(kIconSize, kIconSize);
        const QIcon installed = applications_.icon(application);
        icon->setPixmap(installed.isNull()
                            ? ui::symbolPixmap(ZiboVudeApplications::kApplicationSymbol, QSizeF(kIconSize, kIconSize),
                                               row->palette().color(QPalette::WindowText), devicePixelRatioF())
                            : installed.pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
        layout->addWidget(icon);
        auto* name = plainLabel(application.name, row);
        name->setObjectName(QStringLiteral("applicationName"));
        layout->addWidget(name);
        layout->addStretch();
        auto* earlier = rowButton(QStringLiteral("go-up"), QStringLiteral("↑"), core::localized("Öne taşı"), row);
        earlier->setEnabled(index > 0);
        auto* later = rowButton(QStringLiteral("go-down"), QStringLiteral("↓"), core::localized("Arkaya taşı"), row);
        later->setEnabled(index + 1 < list.size());
        auto* remove =
            rowButton(QStringLiteral("window-close"), QStringLiteral("✕"), core::localized("Vude’tan kaldır"), row);
        for (QToolButton* button : {earlier, later, remove}) layout->addWidget(button);
        connect(earlier, &QToolButton::clicked, this, [this, id] { applications_.move(id, -1); });
        connect(later, &QToolButton::clicked, this, [this, id] { applications_.move(id, 1); });
        connect(remove, &QToolButton::clicked, this, [this, id] { applications_.remove(id); });
        rows_->addWidget(row);
    }
}

void ZiboVudeApplicationSettings::showError() {
    error_->setText(applications_.error());
    error_->setVisible(!applications_.error().isEmpty());
}

}  // namespace tavlo::vude
