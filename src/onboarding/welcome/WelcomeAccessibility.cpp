#include "onboarding/welcome/WelcomeAccessibility.h"

#include <QAccessibleWidget>
#include <mutex>

#include "onboarding/welcome/WelcomeBlocks.h"

namespace tavlo::onboarding::welcome {
namespace {

class ChoiceAccessible : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(ChoiceRow* row) : QAccessibleWidget(row, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return row()->title();
        if (kind == QAccessible::Value) return row()->accessibleValue();
        return QAccessibleWidget::text(kind);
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

QAccessibleInterface* welcomeInterface(const QString&, QObject* object) {
    if (auto* row = qobject_cast<ChoiceRow*>(object)) return new ChoiceAccessible(row);
    return nullptr;
}

}  // namespace

void installWelcomeAccessibility() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(welcomeInterface); });
}

}  // namespace tavlo::onboarding::welcome
