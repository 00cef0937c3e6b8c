#include "onboarding/welcome/WelcomeAccessibility.h"

#include <QAccessibleWidget>
#include <mutex>

#include "onboarding/welcome/NotificationsPage.h"
#include "onboarding/welcome/WelcomeBlocks.h"

namespace tavlo::onboarding::welcome {
namespace {

// One of the choices of a group, of which one at most is chosen.
class ChoiceAccessible : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(ChoiceRow* row) : QAccessibleWidget(row, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return row()->title();
        if (kind == QAccessible::Value) return row()->accessibleValue();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = row()->selected();
        return state;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) row()->click();
    }

private:
    ChoiceRow* row() const { return static_cast<ChoiceRow*>(widget()); }
};

// The title that opens or closes its section.
class DisclosureAccessible : public QAccessibleWidget {
public:
    explicit DisclosureAccessible(DisclosureHeader* header) : QAccessibleWidget(header, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return header()->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = header()->expanded();
        state.collapsed = !header()->expanded();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) header()->click();
    }

private:
    DisclosureHeader* header() const { return static_cast<DisclosureHeader*>(widget()); }
};

QAccessibleInterface* welcomeInterface(const QString&, QObject* object) {
    if (auto* row = qobject_cast<ChoiceRow*>(object)) return new ChoiceAccessible(row);
    if (auto* header = qobject_cast<DisclosureHeader*>(object)) return new DisclosureAccessible(header);
    return nullptr;
}

}  // namespace

void installWelcomeAccessibility() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(welcomeInterface); });
}

}  // namespace tavlo::onboarding::welcome
