#include "settings/PreferenceControls.h"

#include <QSignalBlocker>

#include "ui/kit/SettingsToggle.h"
#include "ui/kit/ZiboTextField.h"

namespace tavlo::settings {

ui::kit::SettingsToggle* boundToggle(BoundPreferences& preferences, Preference field, const QString& title,
                                     const QString& detail, const QString& symbol) {
    auto* toggle = new ui::kit::SettingsToggle(title, detail, preferences.flag(field), symbol);
    toggle->setObjectName(binding(field).key);
    QObject::connect(toggle, &ui::kit::SettingsToggle::toggled, &preferences,
                     [&preferences, field](bool on) { preferences.set(field, on); });
    QObject::connect(&preferences, &BoundPreferences::changed, toggle,
                     [&preferences, field, toggle](Preference changed) {
                         if (changed == field) toggle->setOn(preferences.flag(field));
                     });
    return toggle;
}

ui::kit::ZiboSelectField* boundSelect(BoundPreferences& preferences, Preference field, const QString& title,
                                      QList<ui::kit::SelectOption> options, int width) {
    auto* select = new ui::kit::ZiboSelectField(title, preferences.text(field), std::move(options));
    select->setObjectName(binding(field).key);
    select->setFixedWidth(width);
    QObject::connect(select, &ui::kit::ZiboSelectField::chosen, &preferences,
                     [&preferences, field](const QString& value) { preferences.set(field, value); });
    QObject::connect(&preferences, &BoundPreferences::changed, select,
                     [&preferences, field, select](Preference changed) {
                         if (changed == field) select->setSelection(preferences.text(field));
                     });
    return select;
}

QLineEdit* boundTextField(BoundPreferences& preferences, Preference field, const QString& placeholder, int width) {
    auto* edit = new ui::kit::ZiboTextField;
    edit->setObjectName(binding(field).key);
    edit->setPlaceholderText(placeholder);
    edit->setFixedWidth(width);
    edit->setText(preferences.text(field));
    // Every edit is stored as typed, untrimmed.
    QObject::connect(edit, &QLineEdit::textChanged, &preferences,
                     [&preferences, field](const QString& text) { preferences.set(field, text); });
    QObject::connect(&preferences, &BoundPreferences::changed, edit, [&preferences, field, edit](Preference changed) {
        if (changed != field || edit->text() == preferences.text(field)) return;
        const QSignalBlocker quiet(edit);
        edit->setText(preferences.text(field));
    });
    return edit;
}

}  // namespace tavlo::settings
