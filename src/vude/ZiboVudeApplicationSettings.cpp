#include "vude/ZiboVudeApplicationSettings.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "ui/RoleText.h"
#include "vude/PinnedApplicationList.h"
#include "vude/ZiboVudeApplications.h"

namespace tavlo::vude {
namespace {

constexpr int kSettingsPadding = 14;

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

    const QString heading = QStringLiteral("Vude uygulamaları");
    auto* title = plainLabel(heading, this);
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
    empty_ = plainLabel(core::localized("Sık kullandığın uygulamaları Vude’ye ekle."), content);
    empty_->setObjectName(QStringLiteral("emptyApplications"));
    empty_->setForegroundRole(QPalette::PlaceholderText);
    empty_->setContentsMargins(kSettingsPadding, kSettingsPadding, kSettingsPadding, kSettingsPadding);
    contentLayout->addWidget(empty_);
    model_ = new PinnedApplicationModel(applications_, this);
    list_ = new PinnedApplicationView(content);
    // Heard by the section's title above it.
    list_->setAccessibleName(heading);
    list_->setModel(model_);
    contentLayout->addWidget(list_);
    connect(&list_->applicationDelegate(), &PinnedApplicationDelegate::actionRequested, this,
            [this](const QString& id, PinnedApplicationAction action) {
                if (action == PinnedApplicationAction::remove)
                    applications_.remove(id);
                else
                    applications_.move(id, action == PinnedApplicationAction::earlier ? -1 : 1);
            });

    auto* add =
        new QPushButton(QIcon::fromTheme(QStringLiteral("list-add")), core::localized("Uygulama ekle"), content);
    add->setObjectName(QStringLiteral("addApplication"));
    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(kSettingsPadding, kSettingsPadding, kSettingsPadding, kSettingsPadding);
    addRow->addWidget(add);
    addRow->addStretch();
    contentLayout->addLayout(addRow);
    connect(add, &QPushButton::clicked, this, [this] { applications_.chooseApplications(this); });

    error_ = plainLabel(QString(), content);
    error_->setObjectName(QStringLiteral("applicationsError"));
    error_->setWordWrap(true);
    error_->setContentsMargins(kSettingsPadding, kSettingsPadding, kSettingsPadding, kSettingsPadding);
    ui::useRoleColour(*error_, ui::ColourRole::error);
    QFont caption = error_->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    error_->setFont(caption);
    contentLayout->addWidget(error_);
    layout->addWidget(content);

    auto* footer = plainLabel(
        QStringLiteral("Uygulamalar çekmecelerden bağımsızdır. Sıralama Vude’ye yansır; kaldırmak uygulamayı silmez."),
        this);
    footer->setWordWrap(true);
    footer->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(footer);

    connect(&applications_, &ZiboVudeApplications::applicationsChanged, this,
            &ZiboVudeApplicationSettings::showApplications);
    connect(&applications_, &ZiboVudeApplications::errorChanged, this, &ZiboVudeApplicationSettings::showError);
    showApplications();
    showError();
}

void ZiboVudeApplicationSettings::showApplications() {
    model_->setRows(applications_.applications());
    empty_->setVisible(model_->rowCount() == 0);
    list_->setVisible(model_->rowCount() > 0);
}

void ZiboVudeApplicationSettings::showError() {
    error_->setText(applications_.error());
    error_->setVisible(!applications_.error().isEmpty());
}

}  // namespace tavlo::vude
