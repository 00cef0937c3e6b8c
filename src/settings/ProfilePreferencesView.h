#pragma once

#include <QWidget>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace tavlo::server {
class MokuAccount;
}

namespace tavlo::ui::kit {
class KitLabel;
class SegmentedPicker;
class ZiboSelectField;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

// Edits the signed-in user's profile on a local draft, copied from the account
// when shown and whenever the sign-in changes, and sends only the fields of its
// variant: the full one (account page) name, profession, age and gender; the
// tone-only one (chat page) the reply tone. A failed save keeps the form and
// the draft and shows the account's text.
class ProfilePreferencesView : public QWidget {
    Q_OBJECT
public:
    // The reply tones, stored and sent as these Turkish texts, in the picker's order.
    static const QStringList& tones();

    ProfilePreferencesView(server::MokuAccount& account, bool toneOnly, QWidget* parent = nullptr);

    void loadDraft();
    bool editing() const { return editing_; }
    bool saving() const { return saving_; }
    std::optional<QString> result() const { return result_; }
    QString tone() const { return tone_; }

    QLineEdit* nameField() const { return name_; }
    QLineEdit* professionField() const { return profession_; }
    QLineEdit* ageField() const { return age_; }
    ui::kit::ZiboSelectField* genderField() const { return gender_; }
    // The tone segments in the order of tones().
    QList<QAbstractButton*> toneButtons() const;
    ui::kit::SegmentedPicker* tonePicker() const { return tonePicker_; }
    QAbstractButton* editButton() const;
    QAbstractButton* saveButton() const;
    QAbstractButton* cancelButton() const;
    ui::kit::KitLabel* resultLabel() const { return resultLabel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildForm();
    QWidget* buildTones();
    void save();
    void finishSave(std::optional<QString> failure);
    void follow();

    server::MokuAccount& account_;
    bool toneOnly_;
    bool signedIn_;
    bool editing_ = false;
    bool saving_ = false;
    std::optional<QString> result_;
    QString tone_ = QStringLiteral("Sıcak ve doğal");

    ui::kit::KitLabel* title_;
    QPushButton* edit_;
    ui::kit::KitLabel* signedOutHint_;
    QWidget* form_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* profession_ = nullptr;
    QLineEdit* age_ = nullptr;
    ui::kit::ZiboSelectField* gender_ = nullptr;
    ui::kit::SegmentedPicker* tonePicker_ = nullptr;
    QWidget* buttons_;
    QPushButton* save_;
    QPushButton* cancel_;
    QWidget* progress_;
    ui::kit::KitLabel* resultLabel_;
};

}  // namespace tavlo::settings
