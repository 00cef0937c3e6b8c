#include "onboarding/welcome/ProfilePage.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/ZiboLanguage.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "onboarding/welcome/WelcomeSteps.h"
#include "server/MokuAccount.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/ZiboSelectField.h"

namespace tavlo::onboarding::welcome {

namespace {

// Filters what is typed into `field` and writes the kept text to the account at once.
void bind(ProfileField* field, QString (*filter)(const QString&), server::MokuAccount& account,
          void (server::MokuAccount::*setter)(const QString&)) {
    QLineEdit* edit = field->field();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, filter, &account, setter](const QString& typed) {
        const QString kept = filter(typed);
        if (kept != typed) edit->setText(kept);
        (account.*setter)(kept);
    });
}

void showProfileText(ProfileField* field, const QString& text) {
    if (field->field()->text() != text) field->field()->setText(text);
}

// What the account's check says of each field, in the order of the fields.
QStringList fieldErrors() {
    return {core::localized("Adını ve soyadını yaz."), core::localized("Mesleğini yaz."),
            core::localized("Yaşını 13 ile 120 arasında yaz.")};
}

}  // namespace

ProfilePage::ProfilePage(WelcomeContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    server::MokuAccount& account = context.services.account;
    QVBoxLayout* column = pageColumn(this);
    column->addWidget(new PageHeading(core::localized("Seni biraz tanıyayım."),
                                      core::localized("Yanıtlarımı sana göre uyarlamam için kendinden bahset."), this));

    name_ = new ProfileField(core::localized("Ad soyad"), core::localized("Adın ve soyadın"), QStringLiteral("person"),
                             this);
    profession_ = new ProfileField(core::localized("Meslek"), core::localized("Mesleğin veya uğraşın"),
                                   QStringLiteral("briefcase"), this);
    age_ = new ProfileField(core::localized("Yaş"), core::localized("Yaşın"), QStringLiteral("calendar"), this);
    age_->setFixedWidth(130);
    // A change to the field in error answers its error: the line goes at once, and "Devam et" checks again.
    // Connected before the account hears the change, so the line is gone when the page follows the account.
    for (ProfileField* field : {name_, profession_, age_}) {
        connect(field->field(), &QLineEdit::textChanged, this, [this, field] {
            if (field->error()->text().isEmpty()) return;
            answeredError_ = field->error()->text();
            field->setError(QString());
        });
    }
    bind(name_, filteredProfileText, account, &server::MokuAccount::setName);
    bind(profession_, filteredProfileText, account, &server::MokuAccount::setProfession);
    bind(age_, filteredAge, account, &server::MokuAccount::setAge);
    column->addWidget(name_);
    column->addWidget(profession_);

    // The gender menu is the kit's select field, as on the account page.
    const QString genderTitle = core::localized("Cinsiyet · İsteğe bağlı");
    auto* gender = new QWidget(this);
    auto* genderColumn = new QVBoxLayout(gender);
    genderColumn->setContentsMargins(0, 0, 0, 0);
    genderColumn->setSpacing(8);
    genderColumn->addWidget(
        new ui::kit::KitLabel(genderTitle, ui::font(TextStyle::callout, QFont::Medium), ui::ColourRole::text, gender));
    QList<ui::kit::SelectOption> options{{QString(), core::localized("Belirtmek istemiyorum")}};
    for (const QString& value : {QStringLiteral("Kadın"), QStringLiteral("Erkek"), QStringLiteral("Diğer")})
        options.append({value, core::ZiboStoredText::display(value)});
    gender_ = new ui::kit::ZiboSelectField(genderTitle, account.gender(), options);
    gender_->setParent(gender);
    connect(gender_, &ui::kit::ZiboSelectField::chosen, &account, &server::MokuAccount::setGender);
    genderColumn->addWidget(gender_);

    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(age_, 0, Qt::AlignTop);
    row->addWidget(gender, 1, Qt::AlignTop);
    column->addLayout(row);

    connect(&account, &server::MokuAccount::changed, this, &ProfilePage::follow);
    follow();
}

bool ProfilePage::showsUnderAField(const QString& error) {
    return fieldErrors().contains(error);
}

void ProfilePage::follow() {
    const server::MokuAccount& account = context_.services.account;
    showProfileText(name_, account.name());
    showProfileText(profession_, account.profession());
    showProfileText(age_, account.age());
    gender_->setSelection(account.gender());
    const QString error = account.error().value_or(QString());
    // Each check of "Devam et" clears the error first: a new check's error is shown again, even the same text.
    if (error.isEmpty()) answeredError_.clear();
    const QStringList errors = fieldErrors();
    const QList<ProfileField*> fields = {name_, profession_, age_};
    for (qsizetype index = 0; index < fields.size(); ++index) {
        const bool shown = error == errors[index] && error != answeredError_;
        // The keys go to the field that needs mending, once, when its error appears.
        if (shown && fields[index]->error()->text().isEmpty() && isVisible())
            fields[index]->field()->setFocus(Qt::OtherFocusReason);
        fields[index]->setError(shown ? error : QString());
    }
}

}  // namespace tavlo::onboarding::welcome
