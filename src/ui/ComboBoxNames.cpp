#include "ui/ComboBoxNames.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <mutex>

#include "ui/ShownChoiceText.h"

namespace tavlo::ui {
namespace {

// A drop-down list that cannot be typed into, read as Qt reads it (its list the child, the list's opening its
// action) but for its name, and with its choice as its text. The list is its child only while it is open: a
// closed list's rows are nowhere on screen, and are not told as if they were.
class NamedComboBoxElement : public QAccessibleWidget, public ShownChoiceText {
public:
    explicit NamedComboBoxElement(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString shownChoice() const override { return box()->currentText(); }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return box()->accessibleName();
        if (kind == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = open();
        state.hasPopup = true;
        return state;
    }
    int childCount() const override { return open() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && open() ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && open() && child->object() == box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    bool open() const { return box()->view()->isVisible(); }
};

QAccessibleInterface* namedComboBox(const QString&, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    if (box == nullptr || box->isEditable() || box->accessibleName().isEmpty()) return nullptr;
    return new NamedComboBoxElement(box);
}

}  // namespace

void installComboBoxNames() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(namedComboBox); });
}

}  // namespace tavlo::ui
