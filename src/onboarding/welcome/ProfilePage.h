#pragma once

#include <QWidget>

#include "onboarding/welcome/WelcomeServices.h"

class QLineEdit;

namespace tavlo::ui::kit {
class ZiboSelectField;
}

namespace tavlo::onboarding::welcome {

class ProfileField;

// Step 2: name, profession, age and an optional gender, edited straight in
// the account; the frame's "Devam et" has the account check them.
class ProfilePage : public QWidget {
    Q_OBJECT
public:
    ProfilePage(WelcomeContext& context, QWidget* parent = nullptr);
    ProfileField* nameField() const { return name_; }
    ProfileField* professionField() const { return profession_; }
    ProfileField* ageField() const { return age_; }
    ui::kit::ZiboSelectField* genderField() const { return gender_; }
    // Whether the account's `error` is about one of the page's fields, and so shown under it.
    static bool showsUnderAField(const QString& error);

private:
    void follow();

    WelcomeContext& context_;
    ProfileField* name_;
    ProfileField* profession_;
    ProfileField* age_;
    ui::kit::ZiboSelectField* gender_;
    // The error the user has answered by changing its field, hidden until "Devam et" checks again.
    QString answeredError_;
};

}  // namespace tavlo::onboarding::welcome
