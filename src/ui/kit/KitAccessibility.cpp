#include "ui/kit/KitAccessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <mutex>

#include "core/Localization.h"
#include "ui/ShownChoiceText.h"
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

// The drop-down field: heard by its title, with the chosen option's label as its value and its text; the open
// popup's list is its one child, and nothing of a closed one is told.
class SelectAccessible : public QAccessibleWidget, public ui::ShownChoiceText {
public:
    explicit SelectAccessible(ZiboSelectField* field) : QAccessibleWidget(field, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString shownChoice() const override { return field()->accessibleValue(); }
    QString text(QAccessible::Text kind) const override {
        // Its title unless it was named for the ear (a title with a dot between its parts).
        if (kind == QAccessible::Name) return field()->accessibleName();
        if (kind == QAccessible::Value) return field()->accessibleValue();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = field()->expanded();
        state.hasPopup = true;
        return state;
    }
    int childCount() const override { return field()->expanded() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && field()->expanded() ? QAccessible::queryAccessibleInterface(field()->popup()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && field()->expanded() && child->object() == field()->popup() ? 0 : -1;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) field()->click();
    }

private:
    ZiboSelectField* field() const { return static_cast<ZiboSelectField*>(widget()); }
};

// The open popup: a list of the options, inside its field, though the desktop shows it as a window of its own.
class SelectPopupAccessible : public QAccessibleWidget {
public:
    explicit SelectPopupAccessible(SelectPopup* popup) : QAccessibleWidget(popup, QAccessible::List) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            if (auto* field = qobject_cast<ZiboSelectField*>(widget()->parentWidget())) return field->title();
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return int(popup()->rows().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAbstractButton*> rows = popup()->rows();
        return index >= 0 && index < rows.size() ? QAccessible::queryAccessibleInterface(rows[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr ? int(popup()->rows().indexOf(qobject_cast<QAbstractButton*>(child->object()))) : -1;
    }

private:
    SelectPopup* popup() const { return static_cast<SelectPopup*>(widget()); }
};

// An option of the open popup: checked while it is the chosen one, picked by its action as by a click.
class SelectOptionAccessible : public ButtonAccessible {
public:
    explicit SelectOptionAccessible(SelectOptionRow* row) : ButtonAccessible(row, QAccessible::ListItem) {}

    QAccessible::State state() const override {
        QAccessible::State state = ButtonAccessible::state();
        state.checkable = true;
        state.checked = row()->chosen();
        state.selectable = true;
        state.selected = row()->chosen();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }

private:
    SelectOptionRow* row() const { return static_cast<SelectOptionRow*>(widget()); }
};

QAccessibleInterface* kitInterface(const QString&, QObject* object) {
    if (auto* toggle = qobject_cast<SettingsToggle*>(object)) return new ToggleAccessible(toggle);
    if (auto* field = qobject_cast<ZiboSelectField*>(object)) return new SelectAccessible(field);
    if (auto* popup = qobject_cast<SelectPopup*>(object)) return new SelectPopupAccessible(popup);
    if (auto* row = qobject_cast<SelectOptionRow*>(object)) return new SelectOptionAccessible(row);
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
