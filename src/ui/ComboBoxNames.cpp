#include "ui/ComboBoxNames.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <mutex>

namespace tavlo::ui {
namespace {

// A drop-down list that cannot be typed into, read as Qt reads it (its list as its one child, the list's opening as
// its action) but for its name.
class NamedComboBoxElement : public QAccessibleWidget {
public:
    explicit NamedComboBoxElement(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return box()->accessibleName();
        if (kind == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        return state;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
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
