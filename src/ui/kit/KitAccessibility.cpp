#include "ui/kit/KitAccessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <mutex>

#include "core/Localization.h"
#include "ui/kit/SettingsToggle.h"
#include "ui/kit/ZiboSelectField.h"

namespace tavlo::ui::kit {
namespace {

class ToggleAccessible : public QAccessibleWidget {
public:
    // A check box, so that the bridge to the desktop's assistive programs
    // tells them it can be checked and whether it is.
    explicit ToggleAccessible(SettingsToggle* toggle) : QAccessibleWidget(toggle, QAccessible::CheckBox) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = toggle()->isOn();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return toggle()->title();
            case QAccessible::Description:
                return toggle()->detail();
            case QAccessible::Value:
                return toggle()->isOn() ? core::localized("Açık") : core::localized("Kapalı");
            default:
                return QAccessibleWidget::text(kind);
        }
    }
    // The row's texts and switch are read as one element.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) toggle()->flip();
    }

private:
    SettingsToggle* toggle() const { return static_cast<SettingsToggle*>(widget()); }
};

class SelectAccessible : public QAccessibleWidget {
public:
    explicit SelectAccessible(ZiboSelectField* field) : QAccessibleWidget(field, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return field()->title();
        if (kind == QAccessible::Value) return field()->accessibleValue();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) field()->click();
    }

private:
    ZiboSelectField* field() const { return static_cast<ZiboSelectField*>(widget()); }
};

QAccessibleInterface* kitInterface(const QString&, QObject* object) {
    if (auto* toggle = qobject_cast<SettingsToggle*>(object)) return new ToggleAccessible(toggle);
    if (auto* field = qobject_cast<ZiboSelectField*>(object)) return new SelectAccessible(field);
    return nullptr;
}

}  // namespace

ButtonAccessible::ButtonAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

QStringList ButtonAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& name) {
    if (name == pressAction())
        static_cast<QAbstractButton*>(widget())->click();
    else
        QAccessibleWidget::doAction(name);
}

void installKitAccessibility() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(kitInterface); });
}

}  // namespace tavlo::ui::kit
