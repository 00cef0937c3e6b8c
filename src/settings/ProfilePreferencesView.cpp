#include "settings/ProfilePreferencesView.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/ZiboLanguage.h"
#include "server/MokuAccount.h"
#include "server/ServerError.h"
#include "ui/FocusHandOff.h"
#include "ui/SpokenNotice.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SegmentedPicker.h"
#include "ui/kit/ZiboSelectField.h"
#include "ui/kit/ZiboTextField.h"

namespace tavlo::settings {
namespace {

// A label above its field, 5 apart.
QWidget* labelled(const QString& label, QWidget* field) {
    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(new ui::kit::KitLabel(label, ui::font(12), ui::ColourRole::secondaryText, group));
    column->addWidget(field);
    // The dot that parts the title is a pause when heard, not a character a screen reader spells out.
    field->setAccessibleName(QString(label).replace(QStringLiteral(" · "), QStringLiteral(", ")));
    return group;
}

QLineEdit* textField(const QString& name) {
    auto* field = new ui::kit::ZiboTextField;
    field->setObjectName(name);
    return field;
}

// Runs the save and hands its outcome back while the view still exists.
QCoro::Task<> runSave(QPointer<ProfilePreferencesView> view, std::function<QCoro::Task<>()> update,
                      std::function<void(std::optional<QString>)> finish) {
    std::optional<QString> failure;
    try {
        co_await update();
    } catch (const server::ServerError& error) {
        failure = error.userText();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (view) finish(failure);
}

}  // namespace

const QStringList& ProfilePreferencesView::tones() {
    static const QStringList tones{QStringLiteral("Kısa ve net"), QStringLiteral("Sıcak ve doğal"),
                                   QStringLiteral("Biraz oyuncu")};
    return tones;
}

ProfilePreferencesView::ProfilePreferencesView(server::MokuAccount& account, bool toneOnly, QWidget* parent)
    : QWidget(parent), account_(account), toneOnly_(toneOnly), signedIn_(account.signedIn()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    title_ = new ui::kit::KitLabel(toneOnly ? core::localized("Konuşma tarzı") : core::localized("Profil bilgilerin"),
                                   ui::font(13, QFont::DemiBold), ui::ColourRole::text, this);
    header->addWidget(title_);
    header->addStretch(1);
    edit_ = new QPushButton(core::localized("Düzenle"), this);
    edit_->setObjectName(QStringLiteral("editProfile"));
    connect(edit_, &QPushButton::clicked, this, [this] {
        loadDraft();
        result_.reset();
        editing_ = true;
        follow();
    });
    header->addWidget(edit_);
    column->addLayout(header);

    signedOutHint_ =
        ui::kit::wrappingLabel(core::localized("Konuşma tarzını hesabına giriş yaptıktan sonra seçebilirsin."),
                               ui::font(12), ui::ColourRole::secondaryText, this);
    column->addWidget(signedOutHint_);
    if (toneOnly) {
        column->addWidget(buildTones(), 0, Qt::AlignLeft);
    } else {
        form_ = buildForm();
        column->addWidget(form_);
    }

    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    save_ = new QPushButton(core::localized("Kaydet"), buttons_);
    save_->setObjectName(QStringLiteral("saveProfile"));
    connect(save_, &QPushButton::clicked, this, &ProfilePreferencesView::save);
    row->addWidget(save_);
    cancel_ = new QPushButton(core::localized("Vazgeç"), buttons_);
    cancel_->setObjectName(QStringLiteral("cancelProfile"));
    connect(cancel_, &QPushButton::clicked, this, [this] {
        loadDraft();
        result_.reset();
        editing_ = false;
        follow();
    });
    row->addWidget(cancel_);
    auto* progress = new QProgressBar(buttons_);
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(40, 6);
    progress_ = progress;
    row->addWidget(progress_);
    row->addStretch(1);
    column->addWidget(buttons_);

    resultLabel_ = ui::kit::wrappingLabel(QString(), ui::font(11), ui::ColourRole::secondaryText, this);
    resultLabel_->setObjectName(QStringLiteral("profileResult"));
    column->addWidget(resultLabel_);

    // "Düzenle" gives way to the form, whose first field the user fills; the form's buttons give way to "Düzenle"
    // once it closes. "Kaydet" keeps the keyboard while it saves, where the result is heard.
    if (name_) ui::handFocusOnLoss(*edit_, *this, [this] { return name_; });
    for (QWidget* formButton : {save_, cancel_}) ui::handFocusOnLoss(*formButton, *this, [this] { return edit_; });

    connect(&account_, &server::MokuAccount::changed, this, [this] {
        if (account_.signedIn() != signedIn_) {
            signedIn_ = account_.signedIn();
            loadDraft();
        }
        follow();
    });
    follow();
}

QWidget* ProfilePreferencesView::buildForm() {
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    name_ = textField(QStringLiteral("profileName"));
    column->addWidget(labelled(core::localized("Ad soyad"), name_));
    profession_ = textField(QStringLiteral("profileProfession"));
    column->addWidget(labelled(core::localized("Meslek"), profession_));
    auto* pair = new QHBoxLayout;
    pair->setSpacing(14);
    age_ = textField(QStringLiteral("profileAge"));
    QWidget* age = labelled(core::localized("Yaş"), age_);
    age->setFixedWidth(120);
    pair->addWidget(age, 0, Qt::AlignTop);
    const QString genderTitle = core::localized("Cinsiyet · İsteğe bağlı");
    gender_ = new ui::kit::ZiboSelectField(
        genderTitle, QString(),
        {{QString(), core::localized("Belirtmek istemiyorum")},
         {QStringLiteral("Kadın"), core::ZiboStoredText::display(QStringLiteral("Kadın"))},
         {QStringLiteral("Erkek"), core::ZiboStoredText::display(QStringLiteral("Erkek"))},
         {QStringLiteral("Diğer"), core::ZiboStoredText::display(QStringLiteral("Diğer"))}});
    gender_->setObjectName(QStringLiteral("profileGender"));
    connect(gender_, &ui::kit::ZiboSelectField::chosen, gender_, &ui::kit::ZiboSelectField::setSelection);
    pair->addWidget(labelled(genderTitle, gender_), 1, Qt::AlignTop);
    column->addLayout(pair);
    return form;
}

QWidget* ProfilePreferencesView::buildTones() {
    QStringList titles;
    for (const QString& tone : tones()) titles.append(core::ZiboStoredText::display(tone));
    tonePicker_ = new ui::kit::SegmentedPicker(core::localized("Konuşma tarzı"), titles, this);
    tonePicker_->setObjectName(QStringLiteral("tonePicker"));
    // Chosen by a click, an arrow or a screen reader's Toggle alike.
    connect(tonePicker_, &ui::kit::SegmentedPicker::chosenChanged, this,
            [this](int index) { tone_ = tones().at(index); });
    return tonePicker_;
}

QList<QAbstractButton*> ProfilePreferencesView::toneButtons() const {
    return tonePicker_ ? tonePicker_->segments() : QList<QAbstractButton*>();
}

QAbstractButton* ProfilePreferencesView::editButton() const {
    return edit_;
}
QAbstractButton* ProfilePreferencesView::saveButton() const {
    return save_;
}
QAbstractButton* ProfilePreferencesView::cancelButton() const {
    return cancel_;
}

void ProfilePreferencesView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) loadDraft();
}

void ProfilePreferencesView::loadDraft() {
    if (name_) {
        name_->setText(account_.name());
        profession_->setText(account_.profession());
        age_->setText(account_.age());
        gender_->setSelection(account_.gender());
    }
    tone_ = account_.tone();
    // A tone that is none of the three selects no segment.
    if (tonePicker_) tonePicker_->choose(int(tones().indexOf(tone_)));
}

void ProfilePreferencesView::save() {
    if (saving_) return;
    saving_ = true;
    result_.reset();
    follow();
    std::function<QCoro::Task<>()> update;
    if (toneOnly_) {
        update = [this, tone = tone_] {
            return account_.updateSettings(std::nullopt, std::nullopt, std::nullopt, tone, std::nullopt);
        };
    } else {
        update = [this, name = name_->text(), profession = profession_->text(), age = age_->text(),
                  gender = gender_->selection()] {
            return account_.updateSettings(name, profession, age, std::nullopt, gender);
        };
    }
    runSave(this, std::move(update), [this](std::optional<QString> failure) { finishSave(failure); });
}

void ProfilePreferencesView::finishSave(std::optional<QString> failure) {
    if (failure) {
        result_ = failure;
    } else {
        result_ = core::localized("Hesabına kaydedildi.");
        if (!toneOnly_) editing_ = false;
    }
    saving_ = false;
    follow();
    ui::announce(*this, *result_);
}

void ProfilePreferencesView::follow() {
    const bool signedIn = account_.signedIn();
    const bool open = signedIn && (toneOnly_ || editing_);
    edit_->setVisible(!toneOnly_ && signedIn && !editing_);
    signedOutHint_->setVisible(!signedIn);
    if (form_) form_->setVisible(signedIn && editing_);
    if (tonePicker_) tonePicker_->setVisible(signedIn);
    buttons_->setVisible(open);
    // Not disabled by its own saving: a focused control disabled hands the keyboard to the next one, unheard.
    save_->setEnabled(saving_ || !account_.busy());
    cancel_->setVisible(!toneOnly_);
    cancel_->setEnabled(!saving_);
    progress_->setVisible(saving_);
    resultLabel_->setText(result_.value_or(QString()));
    resultLabel_->setVisible(open && result_.has_value());
}

}  // namespace tavlo::settings
